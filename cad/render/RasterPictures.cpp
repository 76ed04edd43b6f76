/*
 * Reads each image definition's picture once and caches it by handle. read() resolves the file
 * through find(), reads it scaled to at most kLongestSide, charges its pixels to the drawing's
 * budget and converts it to premultiplied ARGB32. A failure caches a null image, so it is not
 * retried.
 */
#include "cad/render/RasterPictures.h"

#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace cad::render {

namespace {

// A picture is read at most this wide or high; larger ones are scaled down.
constexpr int kLongestSide = 4096;

// Cast to unsigned char first, as tolower is undefined for negative values other than EOF.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The last part of a path written with either kind of separator.
std::string fileNameOf(std::string_view path) {
    // A name with no separator comes back whole.
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool isFile(const std::filesystem::path& path) {
    // The error_code form reports a missing or unreadable path as false rather than throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

const QImage& RasterPictures::picture(std::uint64_t imageDefHandle) {
    auto it = pictures_.find(imageDefHandle);
    if (it == pictures_.end())
        it = pictures_.emplace(imageDefHandle, read(imageDefHandle)).first;
    return it->second;
}

std::filesystem::path RasterPictures::find(std::string_view named) const {
    const std::filesystem::path folder(drawing_.folder);
    std::string path(named);
    // Backslashes become slashes so that paths written with them split into parts here too.
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::filesystem::path given(path);
    const std::filesystem::path stored = given.is_absolute() ? given : folder / given;
    if (isFile(stored))
        return stored;
    const std::string name = fileNameOf(named);
    // With no name or no folder, the fallbacks have nowhere to look.
    if (name.empty() || drawing_.folder.empty())
        return {};
    if (isFile(folder / name))
        return folder / name;
    std::error_code error;
    const std::string wanted = lowerCase(name);
    // On a folder that cannot be listed, the iterator starts at its end and finds nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (lowerCase(entry.path().filename().string()) == wanted && isFile(entry.path()))
            return entry.path();
    return {};
}

QImage RasterPictures::read(std::uint64_t imageDefHandle) {
    auto named = drawing_.imageFiles.find(imageDefHandle);
    if (named == drawing_.imageFiles.end())
        return {};
    const std::filesystem::path path = find(drawing_.text(named->second));
    if (path.empty())
        return {};
    QImageReader reader(QString::fromStdString(path.string()));
    QSize size = reader.size();
    // For example, 8192 x 2048 is read as 4096 x 1024.
    if (size.isValid() && std::max(size.width(), size.height()) > kLongestSide)
        size.scale(kLongestSide, kLongestSide, Qt::KeepAspectRatio);
    // An unknown size, or one over what is left of the budget, gives a null picture; the product
    // is taken in 64 bits.
    if (!size.isValid() || std::uint64_t(size.width()) * std::uint64_t(size.height()) > pixelsLeft_)
        return {};
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    pixelsLeft_ -= std::uint64_t(image.width()) * std::uint64_t(image.height());
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace cad::render
