// Fuzz entry point of the renderer: any bytes the DXF or DWG reader accepts
// are recorded and painted (model space and the first layout), zoomed to
// extents and zoomed far in, and drawn as an overview that makes a coarse
// picture of the extents, without a crash, a hang or unbounded memory. DWG
// files bring values DXF text cannot hold, such as infinities and NaNs.

#include "cad/DwgSignature.h"
#include "cad/ReadError.h"
#include "cad/dwg/DwgReader.h"
#include "cad/dxf/DxfReader.h"
#include "cad/render/OverviewPicture.h"
#include "cad/render/PainterBackEnd.h"
#include "cad/render/Scene.h"
#include "cad/render/ShiftedPicture.h"

#include <QGuiApplication>

namespace {

// Fonts need an application object. It lives as long as the process: taking
// it down among the exit handlers would run after parts of Qt are gone.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "render_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QGuiApplication(argc, argv);
    }
}

} // namespace

// Fontconfig keeps what it loads for the life of the process, as the
// application object does: that is no leak of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    try {
        const std::span<const std::uint8_t> bytes(data, size);
        const cad::Drawing drawing =
            cad::startsLikeDwg(bytes) ? cad::readDwg(bytes) : cad::readDxf(bytes);
        // Limits far below the program's keep each run short; what they cut
        // off is the same code again.
        cad::render::SceneLimits limits;
        limits.drawing = {1 << 14, 1 << 18, 1 << 16, 1 << 18};
        limits.expansion = {1 << 13, 1 << 17, 1 << 15, 1 << 17};
        limits.entity = {1 << 10, 1 << 16, 1 << 14, cad::render::kUnbounded};
        // Model space and the first layout, whose viewports show model space again.
        for (std::size_t layout : {cad::render::SceneContent::kModelSpace, std::size_t(0)}) {
            if (layout != cad::render::SceneContent::kModelSpace && drawing.layouts.empty())
                break;
            const auto scene = cad::render::Scene::build(drawing, limits, {layout, {}});
            cad::render::ViewTransform view(QSize(64, 48), {}, 1);
            view.zoomExtents(scene->extents());
            // In bands of a few rows on two threads, as a big view is drawn,
            // then moved by a few pixels, as a drag of it is.
            const QImage picture =
                cad::render::renderScene(*scene, view, 0xFF000000, {false, 5, 2});
            cad::render::ViewTransform moved = view;
            moved.pan(QPointF(3, -2));
            cad::render::shiftedPicture(*scene, picture, view, moved, 0xFF000000);
            if (const auto overview =
                    cad::render::OverviewPicture::draw(*scene, view.size(), 0xFF000000)) {
                QImage coarse(view.size(), QImage::Format_RGB32);
                overview->paint(view, coarse);
            }
            view.zoomAbout(QPointF(20, 30), 1e4);
            cad::render::renderScene(*scene, view, 0xFFFFFFFF, {true});
        }
    } catch (const cad::ReadError&) {
    }
    return 0;
}
