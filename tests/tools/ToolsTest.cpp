/*
 * Runs the preview and thumbnail command-line programs as child processes and checks their exit
 * status, standard error and output file against what the in-process reader and renderer give. The
 * run helper starts a program with a trimmed environment and a timeout and returns its exit code
 * and error text; preview and thumbnail wrap it with each program's arguments. The fixture gives
 * every test its own temporary folder for inputs and outputs. Corpus tests skip when the corpus is
 * absent, while the others build synthetic drawings, named pipes and sparse oversized files to
 * cover sizes, bad inputs and wrong command lines.
 */
#include "CorpusFiles.h"
#include "PreviewFileBuilder.h"
#include "SyntheticDxf.h"
#include "drawing/PreviewLayout.h"
#include "drawing/PreviewReader.h"
#include "drawing/RenderedThumbnail.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <sys/stat.h>

namespace {

// The outcome of one program run: the exit code and the decoded standard error. Status -1 stands
// for a run that timed out or crashed, and then the error holds a fixed message rather than the
// program's output.
struct ToolRun {
    int status;
    QString error;
};

// Waits up to timeoutMs, 30 seconds unless given. A program that fails to start also lands in the
// -1 case, because waitForFinished returns false when the process never ran. Standard error is
// decoded with the local 8-bit codec, so tests can compare it with exact messages that hold file
// paths.
ToolRun run(const QString& program, const QStringList& arguments, int timeoutMs = 30000) {
    QProcess process;
    // Qt remarks on a missing runtime folder, as on many a system: the tools keep it quiet.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A crash gives CrashExit with an exit code that means nothing, so it joins the timeout as -1
    // instead of passing as a status the tests could take for 0, 1 or 2.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("did not finish")};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

ToolRun preview(const QStringList& arguments) {
    return run(TESSVANE_PREVIEW, arguments);
}

ToolRun thumbnail(int size, const QString& in, const QString& out) {
    // The size goes as "-s N" before the input and output paths, the order the command-line test
    // also relies on.
    return run(TESSVANE_THUMBNAILER, {"-s", QString::number(size), in, out});
}

// A missing or unreadable file gives an empty array instead of failing here, so the caller's
// comparison reports the mismatch.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ToolsTest : public testing::Test {
protected:
    // Creates or overwrites the file inside the test's folder and returns its full path. A failed
    // open is recorded as a test failure, but the path is still returned and the test goes on.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // One folder per test, removed along with the fixture, so no output of one test can satisfy a
    // check in another.
    QTemporaryDir dir_;
};

// The kind of embedded preview expected for each corpus drawing chooses the reference bytes:
// ReadDrawingPreview for a bitmap, ReadDrawingPreviewPng for a PNG. A drawing with none must give
// status 1, the exact message and no output file.
TEST_F(ToolsTest, PreviewWritesTheEmbeddedPreviewOfEveryCorpusDrawing) {
    if (!HaveCorpus())
        GTEST_SKIP() << "drawing corpus not found at " << CorpusDir().toStdString();
    for (const QString& in : CorpusFiles()) {
        SCOPED_TRACE(in.toStdString());
        const CorpusPreview expected = ExpectedCorpusPreview(in);
        QByteArray reference;
        if (expected == CorpusPreview::Bitmap) {
            ASSERT_TRUE(ReadDrawingPreview(reference, in));
        }
        if (expected == CorpusPreview::Png) {
            ASSERT_TRUE(ReadDrawingPreviewPng(reference, in));
        }

        const QString out = path("preview");
        // Removing the output before each run keeps a file left by the previous drawing from
        // passing the existence check or the byte comparison.
        QFile::remove(out);
        const ToolRun result = preview({in, out});
        if (expected == CorpusPreview::None) {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.error, "tessvane-preview: no preview in " + in + "\n");
            EXPECT_FALSE(QFile::exists(out));
        } else {
            EXPECT_EQ(result.status, 0) << result.error.toStdString();
            EXPECT_EQ(contents(out), reference);
        }
        QFile::remove(out);
        // With --bmp-only only a bitmap preview counts, so drawings with a PNG preview and
        // drawings with none must both give status 1.
        EXPECT_EQ(preview({"--bmp-only", in, out}).status,
                  expected == CorpusPreview::Bitmap ? 0 : 1);
    }
}

// Only drawings with an embedded preview are used. The thumbnail must be the stored preview fitted
// into 128 by 128 with its proportions kept, and never larger than the stored one. A 256 by 128
// preview gives 128 by 64, but 100 by 50 stays 100 by 50 because boundedTo takes the smaller value
// of each side.
TEST_F(ToolsTest, ThumbnailerFitsEveryCorpusPreviewIntoTheSize) {
    if (!HaveCorpus())
        GTEST_SKIP() << "drawing corpus not found at " << CorpusDir().toStdString();
    for (const QString& in : CorpusFiles()) {
        if (ExpectedCorpusPreview(in) == CorpusPreview::None)
            continue;
        SCOPED_TRACE(in.toStdString());
        const QString out = path("thumbnail.png");
        QFile::remove(out);
        const ToolRun result = thumbnail(128, in, out);
        EXPECT_EQ(result.status, 0) << result.error.toStdString();
        QImage stored, made;
        ASSERT_TRUE(LoadDrawingPreview(stored, in));
        ASSERT_TRUE(made.load(out, "PNG"));
        EXPECT_EQ(made.size(),
                  stored.size().scaled(128, 128, Qt::KeepAspectRatio).boundedTo(stored.size()));
    }
}

// Every DXF drawing, and every DWG drawing without a preview that the reader opens, gets its
// drawn picture; a drawing the reader cannot open gets none.
TEST_F(ToolsTest, ThumbnailerDrawsEveryCorpusDrawingWithoutAPreview) {
    if (!HaveCorpus())
        GTEST_SKIP() << "drawing corpus not found at " << CorpusDir().toStdString();
    for (const QString& in : CorpusFiles()) {
        if (ExpectedCorpusPreview(in) != CorpusPreview::None)
            continue;
        SCOPED_TRACE(in.toStdString());
        const QString out = path("thumbnail.png");
        QFile::remove(out);
        const ToolRun result = thumbnail(128, in, out);
        QImage drawn;
        // The in-process RenderThumbnail is the reference. When it throws ThumbnailError, the tool
        // must also fail with status 1 and write no file, and the drawing must not be a DXF one,
        // since every DXF drawing is expected to render.
        try {
            drawn = RenderThumbnail(in, 128);
        } catch (const ThumbnailError& error) {
            EXPECT_FALSE(in.endsWith(".dxf")) << error.what();
            EXPECT_EQ(result.status, 1);
            EXPECT_FALSE(QFile::exists(out));
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.error.toStdString();
        const QImage made(out, "PNG");
        // Converting the loaded PNG makes the comparison turn on pixels rather than on the format
        // the PNG loader happens to choose.
        EXPECT_EQ(made.convertToFormat(QImage::Format_RGB888), drawn);
    }
}

// A drawing with nothing in model space shows its first layout, as the drawing view opens it.
TEST_F(ToolsTest, ThumbnailerDrawsADrawingWithoutPreviewCutToItsProportions) {
    const QString in = write("wide.dxf", LineDxf(200, 100));
    const QString onSheet = write("sheet.dxf", LineDxf(200, 100, true));
    // Each case asks for a size with either a local path or a file URL. A request of 5000 is above
    // kThumbnailSideLimit, so the limit becomes the expected side.
    const struct Case {
        int size;
        QString in;
        int side; // the size asked for, up to the limit
    } cases[] = {
        {128, in, 128},
        {64, QUrl::fromLocalFile(in).toString(), 64},
        {5000, in, kThumbnailSideLimit},
        {128, onSheet, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString() + " at " + std::to_string(c.size));
        const QString out = path("thumbnail.png");
        ASSERT_EQ(thumbnail(c.size, c.in, out).status, 0);
        // The longer side takes the size less the view's margin; the other follows the line.
        const QImage made(out, "PNG");
        EXPECT_LE(made.width(), c.side);
        // At size 128 the width must lie between 115 (128 * 9 / 10 in integer arithmetic) and 128.
        // The height must be within 6 (128 / 20) of half the width, the 2 : 1 proportion of the
        // 200 by 100 drawing.
        EXPECT_GE(made.width(), c.side * 9 / 10);
        EXPECT_NEAR(made.height(), made.width() / 2, c.side / 20);
        // The line runs from corner to corner over the black background.
        EXPECT_EQ(made.pixelColor(made.width() - 1, 0), QColor(Qt::black));
        EXPECT_NE(made.pixelColor(made.width() / 2, made.height() / 2), QColor(Qt::black));
    }
}

// A drawing of 10^12 lines in a few kilobytes: blocks nested twelve deep, each inserting the
// one below ten times.
QByteArray NestedInsertsDxf() {
    QByteArray dxf = "0\nSECTION\n2\nBLOCKS\n";
    for (int level = 0; level < 12; ++level) {
        // Each block is named B followed by its level. The inserts at level n name B(n-1), which
        // is defined just before, so B11 is the top block and the entity section inserts it once.
        dxf += "0\nBLOCK\n8\n0\n2\nB" + QByteArray::number(level) + "\n70\n0\n10\n0\n20\n0\n";
        for (int i = 0; i < 10; ++i)
            dxf += level == 0 ? "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
                              : "0\nINSERT\n8\n0\n2\nB" + QByteArray::number(level - 1) + "\n10\n" +
                                    QByteArray::number(i * 2) + "\n20\n0\n";
        dxf += "0\nENDBLK\n8\n0\n";
    }
    return dxf + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB11\n10\n0\n20\n"
                 "0\n0\nENDSEC\n0\nEOF\n";
}

// Whatever a drawing makes the reader and the renderer do, the thumbnailer ends within its
// budget: with a thumbnail of what fits, or with none and OUT left alone.
TEST_F(ToolsTest, ThumbnailerEndsWithinItsBudgetOnADrawingThatExplodes) {
    const QString in = write("explodes.dxf", NestedInsertsDxf());
    const QString out = path("thumbnail.png");
    // The 120-second timeout is longer than the default, so the test measures the tool's own
    // budget. A child still running when the timeout ends gives status -1, which fails both
    // branches below.
    const ToolRun result = run(TESSVANE_THUMBNAILER, {"-s", "128", in, out}, 120000);
    // Two outcomes are accepted: status 1 with the no-thumbnail message and no file, or status 0
    // with a PNG that decodes.
    if (result.status == 1) {
        EXPECT_TRUE(result.error.startsWith("tessvane-thumbnailer: no thumbnail: "))
            << result.error.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    } else {
        EXPECT_EQ(result.status, 0) << result.error.toStdString();
        EXPECT_FALSE(QImage(out, "PNG").isNull());
    }
}

// The expected sizes trace the fit. At 128 the height is 100 * 128 / 300 = 42.67, truncated to 42.
// Sizes of 512 and 300 give back 300 by 100, because a picture is never enlarged. A size of 1
// gives 1 by 1, not 1 by 0, so neither side drops to zero.
TEST_F(ToolsTest, ThumbnailerKeepsProportionsAndNeverEnlarges) {
    const QString in = write("wide.dwg", SyntheticDrawing(300, 100));
    const struct Case {
        int size;
        QString in;
        QSize expected;
    } cases[] = {
        {128, in, {128, 42}},
        {512, in, {300, 100}},
        {300, QUrl::fromLocalFile(in).toString(), {300, 100}},
        {1, in, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QString out = path("thumbnail.png");
        ASSERT_EQ(thumbnail(c.size, c.in, out).status, 0);
        EXPECT_EQ(QImage(out, "PNG").size(), c.expected);
    }
}

TEST_F(ToolsTest, BadInputsGiveTheirExitStatusAndLeaveOutAlone) {
    const QByteArray drawing = SyntheticDrawing(40, 30);
    const QString pipe = path("pipe.dxf");
    // Reading a named pipe would block until a writer comes, so both tools must refuse it by its
    // type, with status 2, before opening it.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString big = write("big.dxf", "");
    ASSERT_TRUE(QFile::resize(big, kThumbnailFileLimit + 1)); // sparse: no disk space taken
    // Status 2 marks input that cannot be opened at all. Status 1 marks input that opens but gives
    // no preview or thumbnail. For the oversized file, only the thumbnailer gives the size as its
    // reason.
    const struct Case {
        const char* name;
        QString in;
        int previewStatus;
        QString previewMessage; // what standard error starts with after the program's name
        int thumbnailStatus;
        QString thumbnailMessage;
    } cases[] = {
        {"missing file", path("missing.dwg"), 2,
         "cannot open " + path("missing.dwg") + ": No such file", 2,
         "cannot open " + path("missing.dwg") + ": No such file"},
        {"folder", dir_.path(), 2, "cannot open " + dir_.path() + ": it is a folder", 2,
         "cannot open " + dir_.path() + ": it is a folder"},
        {"named pipe", pipe, 2, "cannot open " + pipe + ": it is not a regular file", 2,
         "cannot open " + pipe + ": it is not a regular file"},
        {"text file", write("notes.dwg", "just some text\n"), 1,
         "no preview in " + path("notes.dwg"), 1, "no thumbnail: " + path("notes.dwg")},
        {"truncated drawing", write("cut.dwg", drawing.left(drawing.size() - 100)), 1,
         "no preview in " + path("cut.dwg"), 1, "no thumbnail: " + path("cut.dwg")},
        {"drawing over the budget", big, 1, "no preview in " + big, 1,
         "no thumbnail: " + big + ": too big for a thumbnail"},
    };
    // The output file starts out holding "kept" and is checked after every run, so a tool that
    // truncates or writes OUT when it fails is caught.
    const QString out = write("out", "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tools run for each case, and the initializer list of tuples checks them the same
        // way. The message is matched as a prefix after the program's name, so any extra text from
        // the system error may follow.
        for (const auto& [tool, result, status, message] :
             {std::tuple{"tessvane-preview: ", preview({c.in, out}), c.previewStatus,
                         c.previewMessage},
              std::tuple{"tessvane-thumbnailer: ", thumbnail(64, c.in, out), c.thumbnailStatus,
                         c.thumbnailMessage}}) {
            EXPECT_EQ(result.status, status) << tool;
            EXPECT_TRUE(result.error.startsWith(tool + message)) << result.error.toStdString();
            EXPECT_EQ(contents(out), "kept") << tool;
        }
    }
}

// A PNG picture with a text chunk whose checksum is wrong: it decodes, and the PNG library
// warns about the chunk.
QByteArray PngWithABadChunk() {
    const QByteArray png = SyntheticPng(6, 4);
    // The 12 given bytes hold the chunk's length, type and data, and the four zero bytes after
    // them take the place of the checksum.
    const QByteArray chunk = QByteArray("\0\0\0\x04tEXta\0bc", 12) + QByteArray(4, '\0');
    // A PNG ends with its end chunk, which has no data and is 12 bytes long: 4 bytes each of
    // length, type and checksum. Splitting there keeps that chunk last.
    return png.left(png.size() - 12) + chunk + png.right(12); // before the end chunk
}

// The 30 by 20 preview has 32 bits per pixel. The BMP from the preview tool and the PNG thumbnail
// must both keep every pixel equal to SyntheticTrueColour. At size 64 the thumbnail is not scaled,
// since 64 exceeds both sides.
TEST_F(ToolsTest, A32BitPreviewComesOutAsItsPixels) {
    const QString in = write("deep.dwg", PreviewFileBuilder()
                                             .entry(PreviewLayout::BitmapEntryCode,
                                                    SyntheticTrueColourBitmap(30, 20, 32))
                                             .build());
    const QString bmp = path("preview.bmp");
    const QString png = path("thumbnail.png");
    ASSERT_EQ(preview({in, bmp}).status, 0);
    ASSERT_EQ(thumbnail(64, in, png).status, 0);
    for (const QString& out : {bmp, png}) {
        SCOPED_TRACE(out.toStdString());
        const QImage picture(out);
        ASSERT_EQ(picture.size(), QSize(30, 20));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(picture.pixel(x, y), SyntheticTrueColour(x, y)) << x << ", " << y;
    }
}

TEST_F(ToolsTest, ToolsPrintTheirOwnMessagesOnly) {
    const QString in =
        write("png.dwg",
              PreviewFileBuilder().entry(PreviewLayout::PngEntryCode, PngWithABadChunk()).build());
    ASSERT_FALSE(QImage::fromData(PngWithABadChunk()).isNull());
    for (const ToolRun& result :
         {preview({in, path("preview.png")}), thumbnail(64, in, path("thumbnail.png"))}) {
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.error, "");
    }
}

TEST_F(ToolsTest, WrongCommandLinesAreRefused) {
    const QString in = write("plan.dwg", SyntheticDrawing(4, 4));
    // All runs take place while the array is built, before any check. Each must end with status 2
    // and the usage text, and none may create t.png.
    const std::pair<const char*, ToolRun> cases[] = {
        {"preview without OUT", preview({in})},
        {"preview with three paths", preview({in, in, in})},
        {"thumbnailer without size", run(TESSVANE_THUMBNAILER, {in, path("t.png")})},
        {"thumbnailer with size 0", thumbnail(0, in, path("t.png"))},
        {"thumbnailer with size x", run(TESSVANE_THUMBNAILER, {"-s", "x", in, path("t.png")})},
    };
    for (const auto& [name, result] : cases) {
        EXPECT_EQ(result.status, 2) << name;
        EXPECT_TRUE(result.error.contains("usage:")) << name;
    }
    EXPECT_FALSE(QFile::exists(path("t.png")));
}

// Since the output's folder does not exist, the write fails. Both tools report this with status 2,
// the same status as for input that cannot be opened, and name the path.
TEST_F(ToolsTest, UnwritableOutIsReported) {
    const QString in = write("plan.dwg", SyntheticDrawing(4, 4));
    const QString out = path("no-such-folder/out.png");
    for (const ToolRun& result : {preview({in, out}), thumbnail(64, in, out)}) {
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.error.contains("cannot write " + out)) << result.error.toStdString();
    }
}

} // namespace
