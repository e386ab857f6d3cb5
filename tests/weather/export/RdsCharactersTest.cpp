/*
 * Checks the encoding of output text into the one-byte RDS set and into ASCII. UTF-8 literals are
 * decoded to code points, EncodeOutput turns these into bytes and reports whether a character had
 * to be replaced. A second test walks the RDS table itself through RdsByteOf, to find doubled or
 * lost positions that sample words would not reveal.
 */
#include "weather/export/OutputEncoding.h"
#include "weather/export/RdsCharacters.h"

#include "app/text/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

// EncodeOutput takes code points, while the cases are written as UTF-8 bytes.
std::u32string Text(const char* utf8)
{
    return DecodeUtf8Lenient(utf8);
}

struct EncodingCase {
    const char* name;
    const char* text; // UTF-8
    OutputEncoding encoding;
    std::string bytes;
    // True only where a "?" stands in for a character. Dropping an accent or the degree sign in
    // ASCII does not count, so "León" to "Leon" stays false.
    bool replaced;
};

} // namespace

TEST(RdsCharacters, PlacesAndSignsHaveTheirBytes)
{
    // Some literals are split because a hex escape takes in every hex digit after it: "\xB0"
    // followed directly by "C" would be read as one escape.
    const EncodingCase cases[] = {
        { "León", "Le\xC3\xB3n", OutputEncoding::Rds, "Le\x86n", false },
        { "Alcañiz", "Alca\xC3\xB1iz", OutputEncoding::Rds, "Alca\x9Aiz", false },
        { "Castelló", "Castell\xC3\xB3", OutputEncoding::Rds, "Castell\x86", false },
        { "capitals", "\xC3\x81VILA \xC3\x91 \xC3\x89 \xC3\x9C", OutputEncoding::Rds,
            "\xC0VILA \x8A \xC2 \xD9", false },
        { "Catalan, Galician", "\xC3\xA0 \xC3\xA8 \xC3\xB2 \xC3\xA7 \xC3\xAF \xC3\xBC",
            OutputEncoding::Rds, "\x81 \x83 \x87 \x9B \x95 \x99", false },
        { "degree, ordinals, euro",
            "15\xC2\xB0"
            "C 1\xC2\xAA 2\xC2\xBA \xE2\x82\xAC",
            OutputEncoding::Rds,
            "15\xBB"
            "C 1\xA0 2\xB0 \xA9",
            false },
        { "the dollar is not at its ASCII byte", "$5", OutputEncoding::Rds,
            "\xAB"
            "5",
            false },
        { "no caret, tilde or grave", "a^b~c`", OutputEncoding::Rds, "a?b?c?", true },
        { "no CJK", "\xE4\xB8\xAD", OutputEncoding::Rds, "?", true },
        { "ascii drops accents", "Le\xC3\xB3n Alca\xC3\xB1iz Castell\xC3\xB3 \xC3\x81vila",
            OutputEncoding::Ascii, "Leon Alcaniz Castello Avila", false },
        { "ascii degree and ordinals",
            "15\xC2\xB0"
            "C 1\xC2\xAA",
            OutputEncoding::Ascii, "15C 1a", false },
        { "ascii has no CJK", "a\xE4\xB8\xAD", OutputEncoding::Ascii, "a?", true },
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No case holds a line break, so the line end chosen here does not affect the bytes.
        const EncodedOutput out = EncodeOutput(Text(c.text), c.encoding, OutputLineEnd::CrLf);
        EXPECT_EQ(c.bytes, out.bytes);
        EXPECT_EQ(c.replaced, out.replacedCharacters);
    }
}

TEST(RdsCharacters, EveryByteOfTheUpperHalfIsOneCharacterOnly)
{
    // Reading the table back: no two characters share a byte, and the
    // positions that differ from ASCII are where the set has them.
    int found = 0;
    bool seen[256] = {};
    // The range has to reach past U+20AC, the euro sign, and U+2015, which both have a byte in the
    // set.
    for (char32_t c = 0x20; c < 0x2200; ++c) {
        unsigned char byte = 0;
        if (!RdsByteOf(c, byte))
            continue;
        ++found;
        EXPECT_FALSE(seen[byte]) << "byte " << int(byte) << " twice";
        seen[byte] = true;
    }
    // The sum is 222. Together with the check for doubled bytes, it catches a table entry that was
    // lost or added.
    EXPECT_EQ(95 - 4 + 4 + 127, found); // ASCII without $^`~, their four, 0x80..0xFE
    unsigned char byte = 0;
    // Each lookup is asserted first, because the variable is reused and a failed one could leave
    // the previous byte to be compared. 0x24 and 0x5E are the places where ASCII has the dollar
    // and the caret.
    ASSERT_TRUE(RdsByteOf(U'\u00A4', byte));
    EXPECT_EQ(0x24, byte);
    ASSERT_TRUE(RdsByteOf(U'\u2015', byte));
    EXPECT_EQ(0x5E, byte);
    ASSERT_TRUE(RdsByteOf(U'\u00DF', byte));
    EXPECT_EQ(0x8D, byte);
    ASSERT_TRUE(RdsByteOf(U'\u0167', byte));
    EXPECT_EQ(0xFE, byte);
}

TEST(RdsCharacters, EncodingNames)
{
    // Starts at a value that neither name stands for, so each successful lookup has to change it.
    OutputEncoding encoding = OutputEncoding::Utf8;
    ASSERT_TRUE(OutputEncodingFromName("rds", encoding));
    EXPECT_EQ(OutputEncoding::Rds, encoding);
    ASSERT_TRUE(OutputEncodingFromName("ascii", encoding));
    EXPECT_EQ(OutputEncoding::Ascii, encoding);
    EXPECT_FALSE(OutputEncodingFromName("ebu", encoding));
}
