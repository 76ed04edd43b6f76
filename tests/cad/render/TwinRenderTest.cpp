// The DWG drawings of the corpus and their DXF twins draw the same picture.

#include "cad/dwg/DwgReader.h"
#include "cad/dxf/DxfReader.h"
#include "cad/render/RenderToImage.h"
#include "tests/cad/CorpusTwins.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// Pixels whose colour differs by more than a little in any channel.
int differingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            differing += d > 48;
        }
    return differing;
}

class TwinRendering : public ::testing::TestWithParam<const char*> {};

TEST_P(TwinRendering, DwgAndDxfTwinsDrawTheSamePicture) {
    const auto drawings = corpustest::drawingsOf(GetParam());
    if (drawings.empty())
        GTEST_SKIP() << "the drawing corpus ../shared/corpus is not there";
    const QSize size(400, 300);
    int twins = 0;
    for (const fs::path& dwgPath : drawings)
        for (const fs::path& dxfPath : corpustest::dxfTwins(dwgPath)) {
            if (corpustest::twinsDifferIn(dwgPath, corpustest::TwinAspect::Extents))
                continue;
            SCOPED_TRACE(dxfPath.string());
            ++twins;
            // Twins were saved from windows of their own, so their saved views
            // differ: the pictures compare at the extents.
            const auto extents = cad::render::FirstView::Extents;
            const QImage dwg = cad::render::renderToImage(cad::readDwgFile(dwgPath.string()), size,
                                                          0xFFFFFFFF, {}, extents)
                                   .image;
            const QImage dxf = cad::render::renderToImage(cad::readDxfFile(dxfPath.string()), size,
                                                          0xFFFFFFFF, {}, extents)
                                   .image;
            EXPECT_LE(differingPixels(dwg, dxf), size.width() * size.height() / 1000);
        }
    EXPECT_GT(twins, 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, TwinRendering, ::testing::Values("2007", "2010", "2013", "2018"),
                         [](const auto& info) { return std::string("R") + info.param; });

} // namespace
