// tessvane-render as users run it: the JSON of a drawing, pictures of it, the
// reader's message and exit code 1 for a file it cannot read, usage errors,
// and drawings made to exhaust a renderer drawn within a fixed memory cap.

#include "HostileDrawings.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

struct ToolRun {
    int exitCode;
    std::string output; // standard output and standard error
};

// `shellPrefix` runs in the tool's shell first: limits set there (ulimit)
// bind the tool alone, and a `timeout` there ends it with exit code 124.
ToolRun runTool(const std::string& arguments, const std::string& shellPrefix = "") {
    const std::string command =
        shellPrefix + " " + std::string(TESSVANE_RENDER) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A folder of this test program's own, so that tests running at the same time
// never share a file.
std::filesystem::path scratch() {
    static const QTemporaryDir dir;
    return std::filesystem::path(dir.path().toStdString());
}

std::string writeTemp(const std::string& name, const std::string& content) {
    const auto path = scratch() / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

} // namespace

TEST(RenderTool, PrintsStatsOfADrawing) {
    const std::string path = writeTemp("tessvane-render-stats.dxf",
                                       "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
                                       "0\nSECTION\n2\nENTITIES\n"
                                       "0\nLINE\n10\n0\n20\n0\n11\n4\n21\n2\n"
                                       "0\nPOLYLINE\n66\n1\n0\nVERTEX\n10\n-1\n20\n0\n"
                                       "0\nVERTEX\n10\n1\n20\n1\n0\nSEQEND\n"
                                       "0\n3DSOLID\n0\nCIRCLE\n67\n1\n40\n1\n"
                                       "0\nENDSEC\n0\nEOF\n");
    const ToolRun run = runTool("--stats " + path);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "{\"format\": \"dxf\", \"version\": \"AC1015\", \"entities\": "
                          "{\"LINE\": 1, \"POLYLINE\": 1}, \"skipped\": {\"3DSOLID\": 1}, "
                          "\"unread\": {}, \"extents\": [[-1, 0], [4, 2]], \"layouts\": "
                          "[{\"name\": \"Layout1\", \"entities\": {\"CIRCLE\": 1}}]}\n");
    std::filesystem::remove(path);
}

TEST(RenderTool, ExitsWithTheReadersMessage) {
    const std::string truncated =
        writeTemp("tessvane-render-truncated.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"--stats " + truncated, 1,
         "cannot read " + truncated + ": line 7: the file ends before the value of group code 10"},
        {"--stats /nonexistent/x.dxf", 1, "cannot read /nonexistent/x.dxf: cannot open the file"},
        {"--stats", 2, "usage: tessvane-render --stats IN"},
        {"--frobnicate a.dxf", 2, "unknown option --frobnicate"},
        {"a.dxf b.png --size 12", 2, "--size takes WIDTHxHEIGHT"},
        {"a.dxf b.gif", 2, "OUT must name a .png, .jpg or .jpeg picture"},
        {"a.dxf b.png --background nocolour", 2, "--background takes a colour"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos)
            << c.arguments << ": " << run.output;
    }
    std::filesystem::remove(truncated);
}

namespace {

namespace fs = std::filesystem;

// A line from (0, 0) to (100, 50) in colour index 7: at 212 x 106 pixels the
// view's scale is 2 and world (x, y) lies at pixel (106 + 2 (x - 50), 53 - 2 (y - 25)).
const char* const kDiagonal = "0\nSECTION\n2\nENTITIES\n"
                              "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n";

int brightness(QRgb rgb) {
    return qRed(rgb) + qGreen(rgb) + qBlue(rgb);
}

// How far the pixel within one pixel of (x, y) that stands out most differs
// in brightness from the background.
int contrastNear(const QImage& picture, int x, int y, int background) {
    int best = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            best = std::max(best, std::abs(brightness(picture.pixel(x + dx, y + dy)) - background));
    return best;
}

} // namespace

TEST(RenderTool, DrawsTheDrawingZoomedToItsExtents) {
    const std::string in = writeTemp("tessvane-render-diagonal.dxf", kDiagonal);
    const struct {
        const char* out;
        const char* background;
        const char* format;
        bool lineBright;
    } cases[] = {
        {"tessvane-render-black.png", "black", "png", true},
        {"tessvane-render-white.PNG", "#ffffff", "png", false},
        {"tessvane-render-black.jpg", "#000", "jpeg", true},
        {"tessvane-render-white.jpeg", "white", "jpeg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        const fs::path out = scratch() / c.out;
        const ToolRun run = runTool(in + " " + out.string() + " --size 212x106 --background '" +
                                    c.background + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        QImageReader reader(QString::fromStdString(out.string()));
        EXPECT_EQ(reader.format(), c.format);
        const QImage picture = reader.read();
        ASSERT_EQ(picture.size(), QSize(212, 106));
        const int background = brightness(picture.pixel(3, 3));
        EXPECT_EQ(background > 384, !c.lineBright);
        for (const double x : {10.0, 50.0, 90.0}) {
            const int px = int(106 + 2 * (x - 50)), py = int(53 - 2 * (x / 2 - 25));
            EXPECT_GT(contrastNear(picture, px, py, background), 500) << "no line at world x " << x;
        }
        // Off the line: the background.
        EXPECT_NEAR(brightness(picture.pixel(106, 80)), background, 30);
        fs::remove(out);
    }
    fs::remove(in);
}

// The diagonal in model space, and in paper space (a layout of its own) a line
// from (0, 0) to (100, 0), which the layout's picture shows across its middle.
TEST(RenderTool, DrawsALayoutNamedOrNumbered) {
    std::string drawing = kDiagonal;
    drawing.insert(drawing.find("0\nENDSEC"), "0\nLINE\n67\n1\n10\n0\n20\n0\n11\n100\n21\n0\n");
    const std::string in = writeTemp("tessvane-render-layout.dxf", drawing);
    const fs::path out = scratch() / "tessvane-render-layout.png";
    for (const char* layout : {"Layout1", "layout1", "1"}) {
        SCOPED_TRACE(layout);
        const ToolRun run = runTool(in + " " + out.string() +
                                    " --size 212x106 --background black --layout " + layout);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const QImage picture(QString::fromStdString(out.string()));
        // Smoothed, the line may fall half on each of two rows.
        for (const int x : {20, 106, 190})
            EXPECT_GT(contrastNear(picture, x, 53, 0), 300) << x;
        EXPECT_LT(contrastNear(picture, 106, 20, 0), 30); // where the diagonal would be
        fs::remove(out);
    }
    for (const char* layout : {"Sheet9", "2", "0"}) {
        const ToolRun run = runTool(in + " " + out.string() + " --layout " + layout);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("cannot draw " + in + ": it has no layout " + layout +
                                  " (its layouts: Layout1)"),
                  std::string::npos)
            << run.output;
        EXPECT_FALSE(fs::exists(out));
    }
    fs::remove(in);
}

// Saved looking at (-10, 0) to (30, 20), with a horizontal line through the view's
// middle and a far one that widens the extents.
constexpr const char* kSavedView =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVPORT\n0\nVPORT\n2\n*Active\n12\n10\n22\n10\n40\n20\n"
    "41\n2\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n10\n0\n20\n10\n11\n20\n21\n10\n"
    "0\nLINE\n8\n0\n10\n1000\n20\n1000\n11\n1001\n21\n1001\n0\nENDSEC\n0\nEOF\n";

TEST(RenderTool, DrawsTheSavedViewOrTheExtentsAsAsked) {
    const std::string in = writeTemp("tessvane-render-saved.dxf", kSavedView);
    const fs::path out = scratch() / "tessvane-render-saved.png";
    // 200 x 100 pixels show the saved 40 x 20 at 5 pixels a unit: the line runs
    // along row 50 from column 50 to 150.
    for (const auto& [option, lineShown] : {std::pair{"", true}, std::pair{"--view saved", true},
                                            std::pair{"--view extents", false}}) {
        SCOPED_TRACE(option);
        const ToolRun run = runTool(in + " " + out.string() + " --size 200x100 " + option);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const QImage picture(QString::fromStdString(out.string()));
        const int background = brightness(picture.pixel(3, 3));
        EXPECT_EQ(contrastNear(picture, 100, 50, background) > 300, lineShown);
        EXPECT_NEAR(brightness(picture.pixel(100, 80)), background, 30);
    }
    const ToolRun wrong = runTool(in + " " + out.string() + " --view sideways");
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.output.find("--view takes saved"), std::string::npos) << wrong.output;
    fs::remove(out);
    fs::remove(in);
}

TEST(RenderTool, WritesNothingWhenTheDrawingCannotBeRead) {
    const std::string broken =
        writeTemp("tessvane-render-broken.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    const std::string dwg = writeTemp("tessvane-render-plan.dwg", std::string("AC1032\0\0\1", 9));
    const std::string kept = writeTemp("tessvane-render-kept.png", "earlier picture");
    const fs::path fresh = scratch() / "tessvane-render-fresh.png";
    fs::remove(fresh);
    const struct {
        std::string in, out, message;
    } cases[] = {
        {broken, fresh.string(), "line 7"},
        {dwg, fresh.string(), "the file is damaged"},
        {broken, kept, "line 7"},
        {kDiagonal, fresh.string(), "cannot open"}, // not a file name at all
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool("'" + c.in + "' " + c.out);
        EXPECT_EQ(run.exitCode, 1) << c.in << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(fresh));
    std::ifstream keptFile(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), "earlier picture");

    const std::string in = writeTemp("tessvane-render-diagonal.dxf", kDiagonal);
    const ToolRun unwritable = runTool(in + " /nonexistent/folder/out.png");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.output.find("cannot write /nonexistent/folder/out.png"), std::string::npos)
        << unwritable.output;
    for (const std::string& path : {broken, dwg, kept, in})
        fs::remove(path);
}

TEST(RenderTool, EveryCorpusDrawingGivesAPictureWithSomethingOnIt) {
    const fs::path root = fs::path(TESSVANE_SOURCE_DIR) / ".." / "shared" / "corpus";
    if (!fs::is_directory(root))
        GTEST_SKIP() << "../shared/corpus is absent: no corpus drawings to render";
    const fs::path out = scratch() / "tessvane-render-corpus.png";
    int rendered = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".dxf")
            continue;
        SCOPED_TRACE(entry.path().string());
        // Some drawings hold nothing in model space: their pictures stay blank.
        const bool empty = runTool("--stats " + entry.path().string())
                               .output.find("\"entities\": {}, \"skipped\"") != std::string::npos;
        const ToolRun run = runTool(entry.path().string() + " " + out.string() +
                                    " --size 320x240 --background black");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const QImage picture(QString::fromStdString(out.string()));
        ASSERT_EQ(picture.size(), QSize(320, 240));
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                lit += brightness(picture.pixel(x, y)) > 60;
        if (empty)
            EXPECT_EQ(lit, 0) << "an empty model space drew something";
        else
            EXPECT_GT(lit, 20) << "the picture is blank";
        ++rendered;
    }
    EXPECT_GT(rendered, 0);
    fs::remove(out);
}

TEST(RenderTool, RefusesAtOnceWhatIsNotAFile) {
    const fs::path folder = scratch() / "folder.dxf";
    fs::create_directory(folder);
    const struct {
        std::string path;
        std::string kind;
    } cases[] = {
        {(scratch() / "pipe.dxf").string(), "a named pipe"},
        {(scratch() / "pipe.dwg").string(), "a named pipe"},
        {folder.string(), "a folder"},
        {"/dev/zero", "a device"},
    };
    for (const auto& c : cases) {
        if (c.kind == "a named pipe") {
            ASSERT_EQ(::mkfifo(c.path.c_str(), 0600), 0) << c.path;
        }
        for (const std::string& arguments :
             {"--stats " + c.path, c.path + " " + (scratch() / "pipe.png").string()}) {
            // A reader that opened the pipe would wait for a writer for ever.
            const ToolRun run = runTool(arguments, "timeout 20");
            EXPECT_EQ(run.exitCode, 1) << arguments << ": " << run.output;
            EXPECT_NE(run.output.find("cannot read " + c.path + ": this is " + c.kind +
                                      ", not a drawing file"),
                      std::string::npos)
                << run.output;
        }
    }
}

TEST(RenderTool, StatsAreUtf8JsonWhateverBytesTheNamesHold) {
    // A release name and entity types of bytes that are no UTF-8: a lone
    // continuation byte, a cut sequence, an encoded surrogate, an overlong NUL.
    const std::string path = writeTemp("tessvane-render-bytes.dxf",
                                       "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC\x80\xe4\xb8\n"
                                       "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nW\xed\xa0\x80\n"
                                       "0\nX\xc0\x80\x01\\\"\n0\n中\n0\nENDSEC\n0\nEOF\n");
    const ToolRun run = runTool("--stats " + path);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    QJsonParseError error;
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.output), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(json["version"].toString().startsWith("AC\uFFFD"));
    const QJsonObject skipped = json["skipped"].toObject();
    EXPECT_EQ(skipped.size(), 3);
    EXPECT_TRUE(skipped.contains(QString::fromUtf8("中")));
    for (const QString& name : skipped.keys())
        EXPECT_FALSE(name.contains(QChar(0xD800))) << name.toStdString();
    fs::remove(path);
}

TEST(RenderTool, DrawsHostileDrawingsInBoundedMemoryAndTime) {
    // A few hundred megabytes at most; without bounds each of these takes
    // gigabytes or runs on for ever. Address sanitizer builds reserve far more
    // address space than they use: they keep only the time limit.
#if defined(__SANITIZE_ADDRESS__)
    const std::string limits = "ulimit -t 120 &&";
#else
    const std::string limits = "ulimit -v 524288 && ulimit -t 60 &&";
#endif
    const fs::path out = scratch() / "tessvane-render-hostile.png";
    for (const hostile::Case& c : hostile::allCases()) {
        SCOPED_TRACE(c.name);
        const std::string in = writeTemp(std::string(c.name) + ".dxf", c.dxf);
        const ToolRun run = runTool(in + " " + out.string() + " --size 320x240", limits);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(QImage(QString::fromStdString(out.string())).size(), QSize(320, 240));
        fs::remove(in);
        fs::remove(out);
    }
}

TEST(RenderTool, PrintsNothingOfQtsOwn) {
    const std::string in = writeTemp("tessvane-render-quiet.dxf", kDiagonal);
    const fs::path out = scratch() / "tessvane-render-quiet.png";
    // Qt remarks on a missing runtime folder, as on many a system.
    const ToolRun run = runTool(in + " " + out.string(), "env -u XDG_RUNTIME_DIR");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
}
