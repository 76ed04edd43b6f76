#pragma once
// The colour a primitive is drawn in: a fixed RGB value (a true colour), a
// colour of the index palette, whose lines and texts stay readable on light
// backgrounds, or
// one of the two colours that follow the view's background (the contrasting
// foreground of colour index 7, and the background itself for wipeouts).

#include <cstdint>

namespace cad::render {

class Ink {
public:
    enum class Role : std::uint8_t { Rgb, Foreground, Background, Palette };

    constexpr Ink() = default;
    static constexpr Ink rgb(std::uint32_t value) { return Ink(Role::Rgb, value); }
    static constexpr Ink foreground() { return Ink(Role::Foreground, 0); }
    static constexpr Ink background() { return Ink(Role::Background, 0); }
    static constexpr Ink palette(std::uint32_t value) { return Ink(Role::Palette, value); }

    constexpr Role role() const { return Role(bits_ >> 24); }
    constexpr std::uint32_t value() const { return bits_ & 0xFFFFFF; }
    friend constexpr bool operator==(Ink a, Ink b) { return a.bits_ == b.bits_; }

    // 0xRRGGBB to draw with over that background.
    constexpr std::uint32_t resolve(std::uint32_t backgroundRgb) const {
        switch (role()) {
        case Role::Foreground:
            return contrastWith(backgroundRgb);
        case Role::Background:
            return backgroundRgb;
        case Role::Palette:
            return readableOn(value(), backgroundRgb);
        default:
            return value();
        }
    }
    // Black on light backgrounds, white on dark ones (by perceived brightness).
    static constexpr std::uint32_t contrastWith(std::uint32_t backgroundRgb) {
        return brightness(backgroundRgb) >= 128 ? 0x000000 : 0xFFFFFF;
    }
    // A palette colour as drawn over that background: on a light background
    // (perceived brightness 128 or more) a colour less than kLightContrast
    // darker than the background (yellow, cyan, the pale and light grey
    // indexes on white) is darkened, its hue kept, until it is that much
    // darker; on dark backgrounds, colours stay as the palette has them.
    static constexpr std::uint32_t readableOn(std::uint32_t rgb, std::uint32_t backgroundRgb) {
        const std::uint32_t ground = brightness(backgroundRgb);
        const std::uint32_t own = brightness(rgb);
        if (ground < 128 || own + kLightContrast <= ground)
            return rgb;
        const std::uint32_t limit = ground - kLightContrast;
        const auto scaled = [&](int shift) {
            return ((rgb >> shift) & 0xFF) * limit / own << shift;
        };
        return scaled(16) | scaled(8) | scaled(0);
    }
    static constexpr std::uint32_t kLightContrast = 110;
    static constexpr std::uint32_t brightness(std::uint32_t rgb) {
        return (299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF)) / 1000;
    }

private:
    constexpr Ink(Role role, std::uint32_t value)
        : bits_((std::uint32_t(role) << 24) | (value & 0xFFFFFF)) {}
    std::uint32_t bits_ = std::uint32_t(Role::Foreground) << 24;
};

} // namespace cad::render
