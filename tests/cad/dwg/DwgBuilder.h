#pragma once
// Builds the objects of DWG files bit by bit, in the codes of any release, for
// tests that need a drawing whose every byte they know.

#include "cad/dwg/DwgRelease.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dwgtest {

using cad::dwg::Release;

class BitWriter {
public:
    // Bits given as text: "0110 1".
    BitWriter& bits(std::string_view text) {
        for (char c : text)
            if (c == '0' || c == '1')
                bits_.push_back(c == '1');
        return *this;
    }
    BitWriter& value(std::uint64_t v, unsigned count) {
        for (unsigned i = count; i-- > 0;)
            bits_.push_back(((v >> i) & 1) != 0);
        return *this;
    }
    BitWriter& b(bool v) { return value(v, 1); }
    BitWriter& bb(unsigned v) { return value(v, 2); }
    BitWriter& rc(std::uint8_t v) { return value(v, 8); }
    BitWriter& rs(std::uint16_t v) { return rc(std::uint8_t(v)).rc(std::uint8_t(v >> 8)); }
    BitWriter& rl(std::uint32_t v) { return rs(std::uint16_t(v)).rs(std::uint16_t(v >> 16)); }
    BitWriter& rd(double d) {
        const auto v = std::bit_cast<std::uint64_t>(d);
        for (int i = 0; i < 8; ++i)
            rc(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    BitWriter& bs(std::int16_t v) { return bb(0).rs(std::uint16_t(v)); }
    BitWriter& bl(std::int32_t v) { return bb(0).rl(std::uint32_t(v)); }
    BitWriter& bd(double v) { return bb(0).rd(v); }
    BitWriter& point3(double x, double y, double z) { return bd(x).bd(y).bd(z); }
    BitWriter& handle(unsigned code, std::uint64_t v) {
        unsigned length = 0;
        while (length < 8 && (v >> (8 * length)) != 0)
            ++length;
        rc(std::uint8_t((code << 4) | length));
        for (unsigned i = length; i-- > 0;)
            rc(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    BitWriter& text(std::string_view s) {
        bs(std::int16_t(s.size()));
        for (char c : s)
            rc(std::uint8_t(c));
        return *this;
    }
    // TU: the texts of release 2007 and later, in UTF-16.
    BitWriter& tu(std::u16string_view s) {
        bs(std::int16_t(s.size()));
        for (char16_t c : s)
            rs(std::uint16_t(c));
        return *this;
    }
    BitWriter& append(const BitWriter& other) {
        bits_.insert(bits_.end(), other.bits_.begin(), other.bits_.end());
        return *this;
    }
    std::size_t size() const { return bits_.size(); }
    // The first `count` bits.
    BitWriter prefix(std::size_t count) const {
        BitWriter out;
        out.bits_.assign(bits_.begin(), bits_.begin() + std::ptrdiff_t(std::min(count, size())));
        return out;
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out((bits_.size() + 7) / 8, 0);
        for (std::size_t i = 0; i < bits_.size(); ++i)
            if (bits_[i])
                out[i / 8] |= std::uint8_t(0x80 >> (i % 8));
        return out;
    }

private:
    std::vector<bool> bits_;
};

// One object of a release 2000 file: its type, handle, and the bits of its
// fields and of its own handles after the common part.
struct Object {
    int type = 0;
    std::uint64_t handle = 0;
    bool entity = true;
    unsigned mode = 2;       // entities: 2 model space, 0 owned by `owner`
    std::uint64_t owner = 1; // the owner's handle
    BitWriter extendedData;  // its blocks, without the size 0 that ends them
    BitWriter fields;
    BitWriter strings; // texts of release 2007 and later
    BitWriter handles;
};

// Items of extended data as DWG files code them: a byte of the group code less
// 1000, then the value in raw bytes.
class ExtendedDataItems {
public:
    explicit ExtendedDataItems(Release release) : release_(release) {}
    // 1000, ASCII: before release 2007 a byte length and a code page, from
    // then on a length and UTF-16 units.
    ExtendedDataItems& string(std::string_view ascii) {
        bits_.rc(0);
        if (release_.since(Release::R2007)) {
            bits_.rs(std::uint16_t(ascii.size()));
            for (const char c : ascii)
                bits_.rs(std::uint16_t(c));
        } else {
            bits_.rc(std::uint8_t(ascii.size())).rs(30);
            for (const char c : ascii)
                bits_.rc(std::uint8_t(c));
        }
        return *this;
    }
    ExtendedDataItems& integer(std::int16_t v) {
        bits_.rc(70).rs(std::uint16_t(v));
        return *this;
    }
    ExtendedDataItems& real(double v) {
        bits_.rc(40).rd(v);
        return *this;
    }
    // 1005: eight bytes, the highest first.
    ExtendedDataItems& handle(std::uint64_t v) {
        bits_.rc(5).value(v, 64);
        return *this;
    }
    // Any item: its byte code and raw value bytes.
    ExtendedDataItems& raw(std::uint8_t code, std::initializer_list<std::uint8_t> value) {
        bits_.rc(code);
        for (const std::uint8_t byte : value)
            bits_.rc(byte);
        return *this;
    }
    const BitWriter& bits() const { return bits_; }

private:
    Release release_;
    BitWriter bits_;
};

// Adds a block of extended data of the application `application` to `o`.
inline void putExtendedData(Object& o, std::uint64_t application, const ExtendedDataItems& items) {
    o.extendedData.bs(std::int16_t(items.bits().size() / 8)).handle(5, application);
    o.extendedData.append(items.bits());
}

inline void putModular(std::vector<std::uint8_t>& out, std::int64_t v, bool isSigned) {
    const bool negative = isSigned && v < 0;
    std::uint64_t u = negative ? std::uint64_t(-v) : std::uint64_t(v);
    const unsigned lastBits = isSigned ? 6 : 7;
    while (u >= (1u << lastBits)) {
        out.push_back(std::uint8_t(0x80 | (u & 0x7F)));
        u >>= 7;
    }
    out.push_back(std::uint8_t(u | (negative ? 0x40 : 0)));
}

// The texts of `o` in the form of `release`: in its data before release 2007,
// in its stream of texts (UTF-16) from then on. ASCII only.
inline void putText(Object& o, Release release, std::string_view ascii) {
    if (!release.since(Release::R2007)) {
        o.fields.text(ascii);
        return;
    }
    o.strings.tu(std::u16string(ascii.begin(), ascii.end()));
}

// The data of a record from release 2007 on: the fields, the stream of texts,
// its size in bits (with a high part where it needs more than 15 bits) and the
// bit that says it is there.
inline BitWriter withStrings(const BitWriter& fields, const BitWriter& strings) {
    BitWriter data;
    data.append(fields);
    if (strings.size() == 0)
        return data.b(false);
    data.append(strings);
    const std::size_t size = strings.size();
    if (size < 0x8000)
        return data.rs(std::uint16_t(size)).b(true);
    return data.rs(std::uint16_t(size >> 15)).rs(std::uint16_t(0x8000 | (size & 0x7FFF))).b(true);
}

// The common part of an object as `release` writes it. An entity lies on layer
// handle 0x10 with colour by layer and no links to other entities; no object
// has an extension dictionary.
inline BitWriter commonPart(const Object& o, Release release) {
    BitWriter body;
    body.handle(0, o.handle).append(o.extendedData).bs(0);
    if (o.entity)
        body.b(false).bb(o.mode); // no picture
    body.bl(0);                   // no reactors
    if (release.since(Release::R2004))
        body.b(true); // no extension dictionary
    if (release.since(Release::R2013))
        body.b(false); // no binary data elsewhere
    if (!o.entity)
        return body;
    if (!release.since(Release::R2004))
        body.b(true); // no links to the previous and next entity
    body.bs(256).bd(1.0).bb(0).bb(0);
    if (release.since(Release::R2007))
        body.bb(0).rc(0); // material by layer, shadows
    if (release.since(Release::R2010))
        body.b(false).b(false).b(false); // no visual styles
    return body.bs(0).rc(29);
}

inline void putSize(std::vector<std::uint8_t>& record, std::size_t size) {
    if (size < 0x8000) {
        record.push_back(std::uint8_t(size));
        record.push_back(std::uint8_t(size >> 8));
    } else {
        record.push_back(std::uint8_t(size));
        record.push_back(std::uint8_t(((size >> 8) & 0x7F) | 0x80));
        record.push_back(std::uint8_t(size >> 15));
        record.push_back(std::uint8_t(size >> 23));
    }
}

// The record of an object: its size as a modular short (and from release 2010
// the size of its handles in bits as a modular char), then its bits.
inline std::vector<std::uint8_t> objectRecord(const Object& o, Release release = Release::R2000) {
    BitWriter head;
    if (release.since(Release::R2010))
        head.bb(2).rs(std::uint16_t(o.type));
    else
        head.bs(std::int16_t(o.type));
    BitWriter body = commonPart(o, release);
    body.append(release.since(Release::R2007) ? withStrings(o.fields, o.strings) : o.fields);
    BitWriter handles;
    if (!o.entity || o.mode == 0)
        handles.handle(4, o.owner);
    if (!release.since(Release::R2004))
        handles.handle(3, 0); // extension dictionary, always named before 2004
    if (o.entity)
        handles.handle(5, 0x10); // layer
    handles.append(o.handles);
    BitWriter all;
    all.append(head);
    if (!release.since(Release::R2010))
        all.rl(std::uint32_t(head.size() + 32 + body.size()));
    all.append(body);
    const std::size_t dataBits = all.size();
    all.append(handles);
    const auto data = all.bytes();
    std::vector<std::uint8_t> record;
    putSize(record, data.size());
    if (release.since(Release::R2010))
        putModular(record, std::int64_t(data.size() * 8 - dataBits), false);
    record.insert(record.end(), data.begin(), data.end());
    record.push_back(0); // CRC, not checked
    record.push_back(0);
    return record;
}

// The object map: pages of at most 2032 bytes, each starting its handle and
// offset deltas from zero, then the empty last page. CRCs are left zero.
inline std::vector<std::uint8_t>
objectMap(const std::vector<std::pair<std::uint64_t, std::size_t>>& entries) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> page;
    std::uint64_t lastHandle = 0;
    std::int64_t lastOffset = 0;
    auto flush = [&] {
        const std::size_t size = page.size() + 2;
        out.push_back(std::uint8_t(size >> 8));
        out.push_back(std::uint8_t(size));
        out.insert(out.end(), page.begin(), page.end());
        out.insert(out.end(), {0, 0});
        page.clear();
        lastHandle = 0;
        lastOffset = 0;
    };
    for (const auto& [handle, offset] : entries) {
        putModular(page, std::int64_t(handle - lastHandle), false);
        putModular(page, std::int64_t(offset) - lastOffset, true);
        lastHandle = handle;
        lastOffset = std::int64_t(offset);
        if (page.size() > 2000)
            flush();
    }
    if (!page.empty())
        flush();
    flush(); // the empty last page
    return out;
}

// A LINE entity of release 2000 from (x1, y1) to (x2, y2).
inline Object line(std::uint64_t handle, double x1, double y1, double x2, double y2) {
    Object o;
    o.type = 0x13;
    o.handle = handle;
    o.fields.b(true).rd(x1).bb(3).rd(x2).rd(y1).bb(3).rd(y2).b(true).b(true);
    return o;
}

// An entity `o` owned by `owner` (a block header or a polyline, say).
inline Object ownedBy(std::uint64_t owner, Object o) {
    o.mode = 0;
    o.owner = owner;
    return o;
}

// An INSERT of the block `block` at (x, y) in a scale of `scale` along every
// axis, without attributes.
inline Object insert(std::uint64_t handle, std::uint64_t block, double x, double y, double scale) {
    Object o;
    o.type = 0x07;
    o.handle = handle;
    o.fields.point3(x, y, 0).bb(2).rd(scale).bd(0).point3(0, 0, 1).b(false);
    o.handles.handle(5, block);
    return o;
}

// The name and external-reference flags every table entry starts with.
inline void putEntryName(Object& o, Release release, std::string_view name) {
    putText(o, release, name);
    if (release.since(Release::R2007))
        o.fields.bs(0);
    else
        o.fields.b(false).bs(0).b(false);
}

// A table entry of type `type`, its name written.
inline Object tableEntry(int type, std::uint64_t handle, std::string_view name, Release release) {
    Object o;
    o.type = type;
    o.handle = handle;
    o.entity = false;
    putEntryName(o, release, name);
    return o;
}

// A layer named `name` whose colour is stored as files of `release` store it:
// a colour number before release 2004, a colour value from then on.
inline Object layer(std::uint64_t handle, std::string_view name, std::uint8_t color,
                    Release release) {
    Object o = tableEntry(0x33, handle, name, release);
    o.fields.bs(0); // flags: on, thawed, unlocked
    if (release.since(Release::R2004))
        o.fields.bs(0).bl(std::int32_t(0xC3000000u | color)).rc(0);
    else
        o.fields.bs(color);
    o.handles.handle(5, 0).handle(5, 0); // external reference, plot style
    if (release.since(Release::R2007))
        o.handles.handle(5, 0); // material
    o.handles.handle(5, 0);     // linetype
    return o;
}

// The data of a single-line text of release 2000 or later whose flags leave out
// every optional field.
inline void putPlainTextData(Object& o, Release release, double x, double y, double height,
                             std::string_view content) {
    o.fields.rc(0xFF).rd(x).rd(y).b(true).b(true).rd(height);
    putText(o, release, content);
}

inline Object plainText(std::uint64_t handle, double x, double y, double height,
                        std::string_view content, Release release = Release::R2000) {
    Object o;
    o.type = 0x01;
    o.handle = handle;
    putPlainTextData(o, release, x, y, height, content);
    o.handles.handle(5, 0x11); // text style
    return o;
}

// A block header named `name`, based at the origin, that owns no entities.
inline Object blockHeader(std::uint64_t handle, std::string_view name,
                          Release release = Release::R2000) {
    Object o;
    o.type = 0x31;
    o.handle = handle;
    o.entity = false;
    putEntryName(o, release, name);
    o.fields.b(name.starts_with("*")).b(false).b(false).b(false).b(false);
    if (release.since(Release::R2004))
        o.fields.bl(0);
    o.fields.point3(0, 0, 0);
    putText(o, release, "");
    return o;
}

} // namespace dwgtest
