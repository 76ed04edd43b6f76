/*
 * Cuts paths into dash point pairs by a scaled linetype pattern and finds where chosen pattern
 * elements end along a path. DashWalker carries its place in the pattern (element index and
 * distance into it) from one straight piece to the next. appendDashes runs a single walker over
 * the segments in order, closing segment last; appendDashedSpan walks one piece, and
 * appendPatternMarks sums element lengths instead of walking. Each appender returns false when it
 * stops at its limit.
 */
#include "cad/render/Dashes.h"

#include <algorithm>
#include <cmath>

namespace cad::render {
namespace {

// Above this many repeats a pattern draws solid: a period of 0.01 over a length of 100 is 10000
// repeats.
constexpr double kMaxRepeats = 5000;

double distance(const Vec2& a, const Vec2& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

Vec2 lerp(const Vec2& a, const Vec2& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

// Lengths are scaled by the scale's magnitude, so {0.5, -0.25} at scale -2 gives {1, -0.5} with
// period 1.5.
DashPattern::DashPattern(std::span<const double> elements, double scale) {
    const double s = std::abs(scale);
    for (const double e : elements) {
        if (!std::isfinite(e))
            return;
        elements_.push_back(e * s);
        period_ += std::abs(e * s);
        hasGap_ = hasGap_ || e < 0;
    }
    // A pattern of dots only (period zero) or with an overflowing period is left empty, which
    // reads as continuous.
    if (!(period_ > 0) || !std::isfinite(period_))
        elements_.clear();
}

bool DashPattern::continuousFor(double length) const {
    return elements_.empty() || !hasGap_ || !(period_ > 0) || length / period_ > kMaxRepeats;
}

double pathLength(std::span<const Vec2> path, bool closed) {
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += distance(path[i - 1], path[i]);
    if (closed && path.size() > 2)
        total += distance(path.back(), path.front());
    return total;
}

namespace {

// Walks the pattern along one piece of path, keeping its place in the pattern
// (element index and distance into it) from piece to piece.
class DashWalker {
public:
    DashWalker(const DashPattern& pattern, double phase, std::vector<Vec2>& out,
               std::size_t maxPoints)
        : pattern_(pattern), out_(out), maxPoints_(maxPoints) {
        const auto e = pattern.elements();
        // With {1, -0.5}, phases of 1.2 and -0.3 both end here at index 1, with 0.2 already gone
        // into the gap.
        double p = std::fmod(phase, pattern.period());
        if (p < 0)
            p += pattern.period();
        while (p > 0 && p >= std::abs(e[index_])) {
            p -= std::abs(e[index_]);
            index_ = (index_ + 1) % e.size();
        }
        into_ = p;
    }

    // False once the points allowed are used up.
    bool walk(const Vec2& a, const Vec2& b) {
        const double len = distance(a, b);
        const auto e = pattern_.elements();
        double pos = 0;
        while (pos < len) {
            // Each pass adds at most one pair.
            if (out_.size() + 2 > maxPoints_)
                return false;
            const double element = e[index_];
            const double remaining = std::abs(element) - into_;
            // With {1, -0.5} on a piece of length 2, the passes give dash 0 to 1, then gap 1 to
            // 1.5, then dash 1.5 to 2, with 0.5 of that dash carried into the next piece.
            const double end = std::min(len, pos + remaining);
            // A dot is drawn only as its element starts, so a dot falling exactly at a piece's end
            // is drawn at the start of the next piece.
            if (element > 0)
                extendDash(lerp(a, b, pos / len), lerp(a, b, end / len), pos == 0 && penDown_);
            else if (element == 0 && into_ == 0)
                dot(lerp(a, b, pos / len));
            if (element <= 0)
                penDown_ = false;
            if (pos + remaining <= len) {
                index_ = (index_ + 1) % e.size();
                into_ = 0;
                // Lifting the pen keeps a new dash on the next piece from joining this one.
                penDown_ = false;
            } else {
                into_ += len - pos;
            }
            pos = end;
        }
        return true;
    }

private:
    void extendDash(const Vec2& from, const Vec2& to, bool continues) {
        // A dash running over a vertex goes on from where the last one ended.
        if (!continues || out_.empty()) {
            out_.push_back(from);
            out_.push_back(to);
        } else {
            out_.push_back(out_.back());
            out_.push_back(to);
        }
        penDown_ = true;
    }
    void dot(const Vec2& at) {
        out_.push_back(at);
        out_.push_back(at);
    }

    const DashPattern& pattern_;
    std::vector<Vec2>& out_;
    std::size_t maxPoints_;
    std::size_t index_ = 0;
    double into_ = 0;
    bool penDown_ = false;
};

} // namespace

bool appendDashes(std::vector<Vec2>& segments, std::span<const Vec2> path, bool closed,
                  const DashPattern& pattern, std::size_t maxPoints, double phase) {
    if (path.size() < 2 || pattern.elements().empty())
        return true;
    DashWalker walker(pattern, phase, segments, maxPoints);
    for (std::size_t i = 1; i < path.size(); ++i)
        if (!walker.walk(path[i - 1], path[i]))
            return false;
    // The closing segment is walked only from three points up, continuing the pattern from the
    // last vertex.
    return !(closed && path.size() > 2) || walker.walk(path.back(), path.front());
}

bool appendPatternMarks(std::vector<PatternMark>& marks, std::span<const Vec2> path, bool closed,
                        const DashPattern& pattern, std::span<const std::uint32_t> elements,
                        std::size_t maxMarks) {
    const auto e = pattern.elements();
    if (path.size() < 2 || e.empty() || elements.empty())
        return true;
    // Where each asked-for element ends within one repeat, in order along it.
    std::vector<std::pair<double, std::uint32_t>> ends;
    for (const std::uint32_t element : elements) {
        // Indices past the pattern are ignored; a repeated index gives repeated marks.
        if (element >= e.size())
            continue;
        double end = 0;
        for (std::uint32_t i = 0; i <= element; ++i)
            end += std::abs(e[i]);
        ends.emplace_back(end, element);
    }
    if (ends.empty())
        return true;
    // Sorted by end so that the segment cursor below only moves forward. For {1, -0.5} and element
    // 0 on a path 3 long, marks fall at 1 and 2.5, and 4 lies past the end, which stops the walk.
    std::sort(ends.begin(), ends.end());
    std::vector<Vec2> points(path.begin(), path.end());
    if (closed && path.size() > 2)
        points.push_back(path.front());
    double segmentStart = 0;
    std::size_t segment = 1;
    for (double repeat = 0;; repeat += pattern.period()) {
        for (const auto& [end, element] : ends) {
            const double along = repeat + end;
            while (segment < points.size() &&
                   segmentStart + distance(points[segment - 1], points[segment]) < along) {
                segmentStart += distance(points[segment - 1], points[segment]);
                ++segment;
            }
            if (segment >= points.size())
                return true;
            if (marks.size() >= maxMarks)
                return false;
            const Vec2& a = points[segment - 1];
            const Vec2& b = points[segment];
            const double length = distance(a, b);
            // A mark on a zero-length segment has no direction and is skipped.
            if (length == 0)
                continue;
            marks.push_back({lerp(a, b, (along - segmentStart) / length),
                             {(b.x - a.x) / length, (b.y - a.y) / length},
                             element});
        }
    }
}

bool appendDashedSpan(std::vector<Vec2>& segments, const Vec2& base, const Vec2& unit, double t0,
                      double t1, const DashPattern& pattern, std::size_t maxPoints) {
    // An empty, reversed or non-finite span appends nothing.
    if (!(t1 > t0) || !std::isfinite(t1 - t0))
        return true;
    auto at = [&](double t) { return Vec2{base.x + unit.x * t, base.y + unit.y * t}; };
    if (pattern.continuousFor(t1 - t0)) {
        if (segments.size() + 2 > maxPoints)
            return false;
        segments.push_back(at(t0));
        segments.push_back(at(t1));
        return true;
    }
    // Starting the walker at phase t0 puts the dashes where they would fall if drawn from t = 0;
    // with a unit-length `unit` the piece is t1 - t0 long, which matches that phase.
    return DashWalker(pattern, t0, segments, maxPoints).walk(at(t0), at(t1));
}

} // namespace cad::render
