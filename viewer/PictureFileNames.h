#pragma once

#include "viewer/SaveViewPicture.h"

#include <QString>

#include <optional>

// The extension pictures of a format are saved with, without the dot: "bmp" or "jpg".
QString PictureSuffix(PictureFormat format);

// The name offered for a picture of `format` after the picture last saved under `lastName`:
// the same folder and name with the format's extension ("plan.jpg" becomes "plan.bmp").
QString OfferedPictureName(const QString& lastName, PictureFormat format);

// The format a picture is written in under `name`: the one its extension names (".bmp";
// ".jpg", ".jpeg" or ".jpe"; any letter case), or `chosen` for a name without an extension.
// Nothing for an extension of another kind of file, which no picture is written under.
std::optional<PictureFormat> PictureFormatOfName(const QString& name, PictureFormat chosen);
