#pragma once
// Plain geometric value types shared by the drawing model, its readers and the renderer.

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad {

struct Vec2 {
    double x = 0;
    double y = 0;
};

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline bool operator==(const Vec2& a, const Vec2& b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline Vec3 add(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 subtract(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 scaled(const Vec3& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& a) {
    return std::sqrt(dot(a, a));
}
// The unit vector along `a`, or `fallback` when `a` has no direction.
inline Vec3 normalized(const Vec3& a, const Vec3& fallback = {1, 0, 0}) {
    const double l = length(a);
    return l > 0 && std::isfinite(l) ? scaled(a, 1 / l) : fallback;
}

// An axis-aligned box in the XY plane; empty until the first point is added.
struct Box2 {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    bool empty() const { return minX > maxX || minY > maxY; }
    void add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void add(const Vec2& p) { add(p.x, p.y); }
    void add(const Vec3& p) { add(p.x, p.y); }
    void add(const Box2& b) {
        if (!b.empty()) {
            add(b.minX, b.minY);
            add(b.maxX, b.maxY);
        }
    }
    // The box with `by` more on every side (an empty box stays empty).
    Box2 grownBy(double by) const {
        if (empty())
            return *this;
        Box2 out;
        out.add(minX - by, minY - by);
        out.add(maxX + by, maxY + by);
        return out;
    }
    double width() const { return empty() ? 0 : maxX - minX; }
    double height() const { return empty() ? 0 : maxY - minY; }
};

} // namespace cad
