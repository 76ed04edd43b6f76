#pragma once
// Which installed font family draws a text style's font. Drawings name shape
// fonts of the CAD program ("txt", "gbenor.shx", the big font "gbcbig.shx") and
// TrueType files or families ("arial.ttf", "SimSun") that a Linux desktop does
// not have; each maps to an installed family of the same character: a
// single-stroke lettering face for shape fonts, a metric-compatible face for
// the common TrueType fonts, a CJK face for big fonts and Chinese TrueType
// fonts.

#include <QString>

namespace cad::render {

struct MappedFont {
    QString family;
    bool italic = false; // the mapped face stands for a slanted font
    bool cjk = false;    // the family draws CJK text in its own style
};

// The family for a style's font file and family name (the name wins where both
// are given).
MappedFont mapFont(const QString& fontFile, const QString& family);

// The family that draws CJK characters for a style with that big font file (may
// be empty) whose own font maps to `primary`.
QString wideFamilyFor(const QString& bigFontFile, const MappedFont& primary);

// The family for fonts that map to nothing installed: shape fonts draw in the
// single-stroke face, TrueType fonts in the sans-serif face of Arial's metrics.
inline constexpr const char* kShapeFontFamily = "osifont";
inline constexpr const char* kTrueTypeFallbackFamily = "Liberation Sans";
inline constexpr const char* kCjkSansFamily = "Noto Sans CJK SC";
inline constexpr const char* kCjkSerifFamily = "Noto Serif CJK SC";

} // namespace cad::render
