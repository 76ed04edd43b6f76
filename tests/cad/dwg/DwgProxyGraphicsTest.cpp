// Proxy graphics: the commands of a hand-built stream drawn into a composed
// block, each primitive and each change of the properties that follow it.

#include "cad/dwg/DwgProxyGraphics.h"
#include "cad/DrawingBuilder.h"
#include "cad/composed/BlockSketch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace cad;

namespace {

// A stream of commands: each its size, its code and its fields, little-endian.
class GraphicsStream {
public:
    GraphicsStream& command(std::uint32_t code, const std::vector<double>& reals,
                            const std::vector<std::uint32_t>& leading = {}) {
        std::vector<std::uint8_t> fields;
        for (const std::uint32_t v : leading)
            append(fields, v);
        for (const double v : reals)
            append(fields, v);
        append(bytes_, std::uint32_t(8 + fields.size()));
        append(bytes_, code);
        bytes_.insert(bytes_.end(), fields.begin(), fields.end());
        ++count_;
        return *this;
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        append(out, std::uint32_t(8 + bytes_.size()));
        append(out, count_);
        out.insert(out.end(), bytes_.begin(), bytes_.end());
        return out;
    }

private:
    template <class T> static void append(std::vector<std::uint8_t>& out, T value) {
        std::uint8_t raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        out.insert(out.end(), raw, raw + sizeof value);
    }
    std::vector<std::uint8_t> bytes_;
    std::uint32_t count_ = 0;
};

struct Drawn {
    Drawing drawing;
    std::vector<EntityRef> entities;
};

// The stream drawn into a block of a drawing with layers "0" and "WALLS".
Drawn draw(const std::vector<std::uint8_t>& stream) {
    Drawn out;
    DrawingBuilder builder(out.drawing);
    builder.defineLayer("WALLS", Layer{});
    const BlockIndex block = referComposedBlock(builder, kNoBlock, "PROXY", byBlockProps());
    BlockSketch sketch(builder, block);
    dwg::drawProxyGraphics(stream, sketch, {dwg::Release::R2000, nullptr});
    builder.finish();
    const auto refs = out.drawing.entities(out.drawing.blocks[block].entities);
    out.entities.assign(refs.begin(), refs.end());
    return out;
}

std::vector<Vec3> polylinePoints(const Drawing& d, EntityRef ref) {
    std::vector<Vec3> points;
    for (const PolyVertex& v : Drawing::slice(d.polyVertices, d.get<Polyline>(ref.index).vertices))
        points.push_back(v.position);
    return points;
}

void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.z, want.z, 1e-9);
}

} // namespace

TEST(DwgProxyGraphics, DrawsEachPrimitiveWithThePropertiesSetBeforeIt) {
    const auto stream = GraphicsStream()
                            .command(14, {}, {1})                // colour 1
                            .command(16, {}, {1})                // layer WALLS
                            .command(23, {}, {50})               // lineweight 0.50 mm
                            .command(6, {0, 0, 0, 4, 0, 0}, {2}) // polyline
                            .command(22, {}, {0xC2FF8000})       // true colour
                            .command(2, {5, 5, 0, 2, 0, 0, 1})   // circle
                            .command(29, {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0}) // move by 10
                            .command(20, {}, {1})                               // fill on
                            .command(7, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {3})       // polygon
                            .command(31, {})                                    // transform popped
                            .command(6, {0, 0, 0, 1, 1, 0}, {2})
                            .bytes();
    const Drawn d = draw(stream);
    const Drawing& g = d.drawing;
    ASSERT_EQ(d.entities.size(), 5u);

    ASSERT_EQ(d.entities[0].type, EntityType::Polyline);
    const Polyline& first = g.get<Polyline>(d.entities[0].index);
    EXPECT_EQ(first.props.color, Color::fromColorNumber(1));
    EXPECT_EQ(g.text(g.layers[first.props.layer].name), "WALLS");
    EXPECT_EQ(first.props.lineweight, 50);
    const auto firstPoints = polylinePoints(g, d.entities[0]);
    ASSERT_EQ(firstPoints.size(), 2u);
    expectNear(firstPoints[1], {4, 0, 0});

    ASSERT_EQ(d.entities[1].type, EntityType::Circle);
    const Circle& circle = g.get<Circle>(d.entities[1].index);
    EXPECT_EQ(circle.props.color, Color::fromRawValue(0xC2FF8000));
    EXPECT_DOUBLE_EQ(circle.radius, 2);
    expectNear(circle.center, {5, 5, 0});

    // The filled polygon, then its outline, both moved.
    ASSERT_EQ(d.entities[2].type, EntityType::Solid);
    ASSERT_EQ(d.entities[3].type, EntityType::Polyline);
    const auto moved = polylinePoints(g, d.entities[3]);
    ASSERT_EQ(moved.size(), 3u);
    expectNear(moved[1], {11, 0, 0});

    // After the pop, points are where the stream puts them again.
    expectNear(polylinePoints(g, d.entities[4])[1], {1, 1, 0});
}

// A command that runs past the stream ends the drawing; what came before stays.
TEST(DwgProxyGraphics, KeepsWhatCameBeforeACommandThatBreaksOff) {
    auto stream = GraphicsStream().command(6, {0, 0, 0, 4, 0, 0}, {2}).command(2, {5, 5}).bytes();
    const Drawn d = draw(stream);
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_EQ(d.entities[0].type, EntityType::Polyline);
}
