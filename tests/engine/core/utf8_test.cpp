// The one UTF-8 decoder and validator that fonts, records, preferences and text files share.
#include <gtest/gtest.h>

#include "engine/core/utf8.h"

using namespace engine;

// Runs each row through validation, decoding and repair. In the ill-formed rows every rejected
// byte gives its own U+FFFD: "x" followed by E4 B8, a three-byte sequence cut short, decodes to
// "x" and two replacements.
TEST(Utf8, WellFormedSequencesAndEachKindOfIllFormedOne) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
        std::u32string decoded;
    };
    // The stray-byte literal is split in two because a hex escape takes in all hex digits that
    // follow, and "b" is one.
    const Case cases[] = {
        {"ASCII", "Az~", true, U"Az~"},
        {"two bytes", "Zo\xC3\xAB", true, U"Zo\u00EB"},
        {"three bytes", "\xE4\xB8\xA4", true, U"\u4E24"},
        {"four bytes", "\xF0\x9F\x90\x98", true, U"\U0001F418"},
        {"the last code point", "\xF4\x8F\xBF\xBF", true, U"\U0010FFFF"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         false, U"a\uFFFDb"},
        {"an overlong NUL", "\xC0\x80", false, U"\uFFFD\uFFFD"},
        {"an overlong slash", "\xE0\x80\xAF", false, U"\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short", "x\xE4\xB8", false, U"x\uFFFD\uFFFD"},
        {"a byte that never starts one", "\xFF", false, U"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
        if (c.valid) {
            // Well-formed text must survive decoding and encoding byte for byte, and repair must
            // leave it alone.
            EXPECT_EQ(EncodeUtf8(c.decoded), c.bytes);
            EXPECT_EQ(ToValidUtf8(c.bytes), c.bytes);
        } else {
            EXPECT_TRUE(IsValidUtf8(ToValidUtf8(c.bytes)));
            // Repair has to agree with the decoder: the same replacements in the same places,
            // written back as UTF-8.
            EXPECT_EQ(ToValidUtf8(c.bytes), EncodeUtf8(c.decoded));
        }
    }
    // Code points that have no UTF-8 form are written as U+FFFD.
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
