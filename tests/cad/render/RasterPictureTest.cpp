// Raster pictures: read from the file the drawing names, placed over their
// frame, cut to their clip boundary, and their frame alone when the file is
// not found.

#include "cad/DrawingFile.h"
#include "cad/render/RenderToImage.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace cad;

namespace {

constexpr QRgb kTopLeft = 0xFFFF0000, kTopRight = 0xFF00FF00, kBottomLeft = 0xFF0000FF,
               kBottomRight = 0xFFFFFF00, kBackground = 0xFFFFFFFF;

// A 2 x 2 pixel picture, one colour a pixel.
void writePicture(const QString& path) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, kTopLeft);
    picture.setPixel(1, 0, kTopRight);
    picture.setPixel(0, 1, kBottomLeft);
    picture.setPixel(1, 1, kBottomRight);
    ASSERT_TRUE(picture.save(path));
}

// An IMAGE of 2 x 2 pixels a unit each at the origin, with its definition
// naming `file`; `clip` adds the groups of a clip boundary. A line around
// (0, 0) to (2, 2) fixes the extents whatever the image shows.
std::string imageDrawing(const std::string& file, const std::string& clip) {
    return "0\nSECTION\n2\nENTITIES\n"
           "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n2\n20\n0\n10\n2\n20\n2\n10\n0\n20"
           "\n2\n"
           "0\nIMAGE\n5\n20\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n"
           "13\n2\n23\n2\n340\n30\n70\n7\n" +
           clip + "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nIMAGEDEF\n5\n30\n1\n" + file +
           "\n10\n2\n20\n2\n0\nENDSEC\n0\nEOF\n";
}

QImage rendered(const QString& folder, const std::string& dxf) {
    const std::string path = (folder + "/drawing.dxf").toStdString();
    std::ofstream(path) << dxf;
    return render::renderToImage(readDrawingFile(path), QSize(200, 200), kBackground)
        .image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(RasterPicture, ShowsItsPixelsInItsFrameCutToItsBoundary) {
    QTemporaryDir folder;
    writePicture(folder.filePath("Picture.PNG"));
    const std::string leftHalf = "280\n1\n71\n1\n91\n2\n14\n-0.5\n24\n-0.5\n14\n0.5\n24\n1.5\n";
    struct Case {
        const char* name;
        std::string file;
        std::string clip;
        QRgb topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"named by its path", folder.filePath("Picture.PNG").toStdString(), "", kTopLeft, kTopRight,
         kBottomLeft, kBottomRight},
        {"beside the drawing, another system's path and case", "C:\\plans\\picture.png", "",
         kTopLeft, kTopRight, kBottomLeft, kBottomRight},
        {"cut to its left half", "Picture.PNG", leftHalf, kTopLeft, kBackground, kBottomLeft,
         kBackground},
        {"not found: its frame", "missing.png", "", kBackground, kBackground, kBackground,
         kBackground},
    };
    for (const Case& c : cases) {
        const QImage picture = rendered(folder.path(), imageDrawing(c.file, c.clip));
        // The middle of each quarter of the picture shows one pixel.
        EXPECT_EQ(picture.pixel(60, 60), c.topLeft) << c.name;
        EXPECT_EQ(picture.pixel(140, 60), c.topRight) << c.name;
        EXPECT_EQ(picture.pixel(60, 140), c.bottomLeft) << c.name;
        EXPECT_EQ(picture.pixel(140, 140), c.bottomRight) << c.name;
    }
}
