#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <stdexcept>

// A thumbnail drawn from a drawing's geometry, for drawings that carry no preview of their
// own (DXF files, DWG files saved without one): the drawing zoomed to its extents, as the
// drawing view first shows it (model space, or the first layout of a drawing with nothing in
// model space), on the view's default black background, cut down to the part that holds the
// drawing (an empty drawing gives the whole empty view).

// Why a drawing gets no drawn thumbnail; the message names the file.
class ThumbnailError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The budget of one thumbnail: a file larger than this is not read at all (the drawing of
// an ASCII DXF this large takes about a second and some hundred megabytes to read and draw).
inline constexpr std::int64_t kThumbnailFileLimit = 64 * 1024 * 1024;
// ... and no thumbnail is drawn larger than this square, whatever size is asked for.
inline constexpr int kThumbnailSideLimit = 1024;

// The drawing of FileName in a picture of at most Size x Size pixels, 24 bits per pixel.
// Throws ThumbnailError when the file cannot be opened, is over the budget or cannot be read
// as a drawing. Needs a QGuiApplication (for the fonts); may run on any
// thread.
QImage RenderThumbnail(const QString& FileName, int Size);
