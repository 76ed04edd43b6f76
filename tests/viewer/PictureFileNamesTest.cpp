#include "viewer/PictureFileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureFileNames, TheOfferedNameKeepsFolderAndNameAndTakesTheFormatsExtension) {
    const struct {
        const char* last;
        PictureFormat format;
        const char* offered;
    } cases[] = {
        {"/home/ann/plan.jpg", PictureFormat::Bmp, "/home/ann/plan.bmp"},
        {"/home/ann/plan.bmp", PictureFormat::Jpeg, "/home/ann/plan.jpg"},
        {"/home/ann/plan.jpg", PictureFormat::Jpeg, "/home/ann/plan.jpg"},
        {"/home/ann/plan.v2.JPEG", PictureFormat::Bmp, "/home/ann/plan.v2.bmp"},
        {"/home/ann.old/plan", PictureFormat::Jpeg, "/home/ann.old/plan.jpg"},
        {"plan.png", PictureFormat::Bmp, "plan.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(OfferedPictureName(c.last, c.format), c.offered);
    }
}

TEST(PictureFileNames, TheExtensionNamesTheFormatAndOtherKindsOfFileNone) {
    using Format = std::optional<PictureFormat>;
    const struct {
        const char* name;
        PictureFormat chosen;
        Format written;
    } cases[] = {
        {"/a/plan.bmp", PictureFormat::Jpeg, PictureFormat::Bmp},
        {"/a/plan.BMP", PictureFormat::Bmp, PictureFormat::Bmp},
        {"/a/plan.jpg", PictureFormat::Bmp, PictureFormat::Jpeg},
        {"/a/plan.Jpeg", PictureFormat::Bmp, PictureFormat::Jpeg},
        {"/a/plan.jpe", PictureFormat::Bmp, PictureFormat::Jpeg},
        {"/a/plan", PictureFormat::Jpeg, PictureFormat::Jpeg},
        {"/a.jpg/plan", PictureFormat::Bmp, PictureFormat::Bmp},
        {"/a/plan.png", PictureFormat::Bmp, std::nullopt},
        {"/a/plan.jpg.txt", PictureFormat::Jpeg, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureFormatOfName(c.name, c.chosen), c.written);
    }
}

} // namespace
