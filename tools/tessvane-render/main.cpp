// tessvane-render: draws a drawing (model space or one layout) as it opens (its
// saved view, or its extents with --view extents) into a PNG or JPEG picture, or
// tells what it holds (--stats). Messages name the step that
// failed: reading the drawing, drawing it or writing the picture.

#include "LayoutChoice.h"
#include "PictureOutput.h"
#include "QuietQt.h"
#include "RenderOptions.h"
#include "StatsJson.h"

#include "cad/DrawingFile.h"
#include "cad/ReadError.h"
#include "cad/render/RenderToImage.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <new>
#include <optional>

namespace {

int failUsage(const std::string& error) {
    std::fprintf(stderr, "tessvane-render: %s\n%s", error.c_str(), kRenderUsage);
    return 2;
}

int failRun(const std::string& error) {
    std::fprintf(stderr, "tessvane-render: %s\n", error.c_str());
    return 1;
}

// The drawing, or none when the message of failRun() was printed.
std::optional<cad::Drawing> readDrawing(const std::string& path) {
    try {
        return cad::readDrawingFile(path);
    } catch (const cad::ReadError& e) {
        failRun(std::string("cannot read ") + e.what());
    } catch (const std::bad_alloc&) {
        failRun("cannot read " + path + ": not enough memory to read the drawing");
    }
    return std::nullopt;
}

// What to draw: model space, or the layout the options name.
std::optional<cad::render::SceneContent> contentOf(const RenderOptions& options,
                                                   const cad::Drawing& drawing) {
    cad::render::SceneContent content;
    if (options.layout.empty())
        return content;
    const auto layout = chooseLayout(drawing, options.layout);
    if (!layout) {
        const std::string names = layoutNames(drawing);
        failRun("cannot draw " + options.input + ": it has no layout " + options.layout +
                (names.empty() ? " (it has none)" : " (its layouts: " + names + ")"));
        return std::nullopt;
    }
    content.layout = *layout;
    return content;
}

int renderPicture(const RenderOptions& options, const cad::Drawing& drawing, QColor background) {
    const auto content = contentOf(options, drawing);
    if (!content)
        return 1;
    // Fonts and painting need the application object; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "tessvane-render";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    cad::render::DrawingPicture picture;
    try {
        picture = cad::render::renderToImage(
            drawing, QSize(options.width, options.height), background.rgb(), *content,
            options.extents ? cad::render::FirstView::Extents : cad::render::FirstView::Saved);
    } catch (const std::bad_alloc&) {
        picture.image = QImage();
    }
    if (picture.image.isNull())
        return failRun("cannot draw " + options.input + ": not enough memory to draw the drawing");
    if (picture.partial)
        std::fprintf(stderr,
                     "tessvane-render: %s holds more than can be drawn; the picture shows part of "
                     "it\n",
                     options.input.c_str());
    const QString out = QFile::decodeName(QByteArray::fromStdString(options.output));
    const std::string format = pictureFormatOf(options.output);
    const QString failure = writePicture(picture.image, out, format.c_str());
    if (!failure.isEmpty())
        return failRun("cannot write " + options.output + ": " + failure.toStdString());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    KeepQtQuiet();
    std::string error;
    const auto options = parseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
        return failUsage(error);
    const auto background = parseBackground(QString::fromStdString(options->background));
    if (!background)
        return failUsage("--background takes a colour such as #ffffff or black, not " +
                         options->background);
    const std::optional<cad::Drawing> drawing = readDrawing(options->input);
    if (!drawing)
        return 1;
    if (!options->stats)
        return renderPicture(*options, *drawing, *background);
    std::printf("%s\n", drawingStatsJson(*drawing).c_str());
    return 0;
}
