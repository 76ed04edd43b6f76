// The stream of texts that records of release 2007 and later keep at the end
// of their data, found from its end.

#include "cad/dwg/DwgStringStream.h"
#include "cad/ReadError.h"
#include "tests/cad/dwg/DwgBuilder.h"

#include <gtest/gtest.h>

using cad::dwg::BitReader;
using cad::dwg::Release;
using dwgtest::BitWriter;

TEST(DwgStringStream, IsFoundByTheFlagAndSizeAtTheEndOfTheData) {
    struct Case {
        const char* name;
        BitWriter strings;
        std::size_t padding; // bits of strings data that hold no text
        std::vector<std::string> texts;
    };
    const std::u16string longText(3000, u'x'); // more than 15 bits of size
    const Case cases[] = {
        {"no texts", BitWriter(), 0, {}},
        {"two texts", BitWriter().tu(u"Layer").tu(u"\u00c4"), 0, {"Layer", "\u00c4"}},
        {"an empty text", BitWriter().tu(u""), 0, {""}},
        {"a size with a high part", BitWriter().tu(longText), 0, {std::string(3000, 'x')}},
    };
    for (const auto& c : cases) {
        // Fields before the texts: a bit double 1.0 and a raw char.
        const BitWriter fields = BitWriter().bd(1.0).rc(7);
        const BitWriter data = dwgtest::withStrings(fields, c.strings);
        cad::TextDecoder decoder;
        const auto bytes = data.bytes();
        BitReader r(bytes, 0, {Release::R2018, &decoder});
        auto strings = cad::dwg::splitStringStream(r, data.size());
        ASSERT_EQ(strings.has_value(), !c.texts.empty()) << c.name;
        EXPECT_EQ(r.bitDouble(), 1.0) << c.name;
        EXPECT_EQ(r.rawChar(), 7) << c.name;
        EXPECT_EQ(r.bitsLeft(), 0u) << c.name;
        for (const auto& text : c.texts)
            EXPECT_EQ(strings->text(), text) << c.name;
        if (strings) {
            EXPECT_EQ(strings->bitsLeft(), 0u) << c.name;
        }
    }
}

TEST(DwgStringStream, SizesOutsideTheDataAreReadErrors) {
    cad::TextDecoder decoder;
    const std::vector<BitWriter> damaged = {
        BitWriter().rs(200).b(true),          // more texts than data
        BitWriter().rc(1).b(true),            // no room for the size
        BitWriter().rs(9).rs(0x8001).b(true), // a high part that names too much
    };
    for (const auto& data : damaged) {
        const auto bytes = data.bytes();
        BitReader r(bytes, 0, {Release::R2010, &decoder});
        EXPECT_THROW(cad::dwg::splitStringStream(r, data.size()), cad::ReadError);
    }
    const auto bytes = BitWriter().rc(0).bytes();
    BitReader r(bytes, 0, {Release::R2010, &decoder});
    EXPECT_THROW(cad::dwg::splitStringStream(r, 0), cad::ReadError);
    EXPECT_THROW(cad::dwg::splitStringStream(r, 9), cad::ReadError);
}
