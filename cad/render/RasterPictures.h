#pragma once
// The raster pictures a drawing shows, read from their files once per
// drawing. A picture is looked for at the path the drawing gives, taken from
// the drawing's folder when relative, then by its file name in the drawing's
// folder (in any letter case, as drawings made on other systems name them).
// Large pictures are read scaled down, and the pixels of all pictures of one
// drawing are bounded, so that a drawing cannot make the view run out of memory.

#include "cad/Drawing.h"

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <unordered_map>

namespace cad::render {

class RasterPictures {
public:
    explicit RasterPictures(const Drawing& drawing) : drawing_(drawing) {}

    // The picture of an image definition; a null image where its file is not
    // found or not read.
    const QImage& picture(std::uint64_t imageDefHandle);

private:
    QImage read(std::uint64_t imageDefHandle);
    std::filesystem::path find(std::string_view named) const;

    // The pixels of all pictures of one drawing: 256 MB at four bytes a pixel.
    static constexpr std::uint64_t kPixelsPerDrawing = 64ull << 20;

    const Drawing& drawing_;
    std::unordered_map<std::uint64_t, QImage> pictures_;
    std::uint64_t pixelsLeft_ = kPixelsPerDrawing;
};

} // namespace cad::render
