#include "StatsJson.h"

#include "cad/Extents.h"

#include <QString>

#include <charconv>
#include <cstdio>
#include <map>

namespace {

// Names in a drawing are whatever bytes the file holds: bytes that are not
// UTF-8 become U+FFFD, so that the output is valid JSON whatever the file.
std::string jsonString(std::string_view text) {
    const QByteArray utf8 = QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8();
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonNumber(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

template <class Map> std::string jsonCounts(const Map& counts) {
    std::string out = "{";
    for (const auto& [name, count] : counts) {
        if (out.size() > 1)
            out += ", ";
        out += jsonString(name) + ": " + std::to_string(count);
    }
    return out + "}";
}

// By the type names the file gives them.
std::string jsonEntityCounts(const cad::Drawing& drawing, std::span<const cad::EntityRef> refs) {
    std::map<std::string_view, std::size_t> counts;
    for (const auto& ref : refs)
        ++counts[drawing.typeNameOf(ref)];
    return jsonCounts(counts);
}

// [{"name": name, "entities": {type: count}}, ...] in tab order.
std::string jsonLayouts(const cad::Drawing& drawing) {
    std::string out = "[";
    for (const cad::Layout& layout : drawing.layouts) {
        const auto& block = drawing.blocks[layout.block];
        if (out.size() > 1)
            out += ", ";
        out += "{\"name\": " + jsonString(drawing.text(layout.name)) +
               ", \"entities\": " + jsonEntityCounts(drawing, drawing.entities(block.entities)) +
               "}";
    }
    return out + "]";
}

} // namespace

std::string drawingStatsJson(const cad::Drawing& drawing) {
    const cad::Box2 box = cad::modelSpaceExtents(drawing);
    const std::string extents =
        box.empty() ? "null"
                    : "[[" + jsonNumber(box.minX) + ", " + jsonNumber(box.minY) + "], [" +
                          jsonNumber(box.maxX) + ", " + jsonNumber(box.maxY) + "]]";
    return std::string("{\"format\": ") +
           jsonString(drawing.format == cad::FileFormat::Dxf ? "dxf" : "dwg") +
           ", \"version\": " + jsonString(drawing.header.version) +
           ", \"entities\": " + jsonEntityCounts(drawing, drawing.modelSpaceEntities()) +
           ", \"skipped\": " + jsonCounts(drawing.skippedEntities) +
           ", \"unread\": " + jsonCounts(drawing.unreadObjects) + ", \"extents\": " + extents +
           ", \"layouts\": " + jsonLayouts(drawing) + "}";
}
