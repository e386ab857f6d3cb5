/*
 * Checks the UTF-8 helpers from the single sequence up to whole strings. ReadUtf8Sequence is tried
 * on a table of good and bad sequences, then the lenient decoder, the strict decoder and the
 * encoder each get one test for how they treat what is not valid.
 */
#include "app/text/Utf8Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SequenceCase {
    const char* name;
    std::string bytes;
    std::size_t length; // 0: ill-formed
    // Compared only when length is not 0, so the zero in the ill-formed rows is a filler.
    char32_t codePoint;
};

void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class Utf8Sequence : public testing::TestWithParam<SequenceCase> { };

TEST_P(Utf8Sequence, ReadsOnlyWellFormedSequences)
{
    const SequenceCase& c = GetParam();
    char32_t cp = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(c.bytes.data());
    // The real byte count goes in as the limit: "cut_short" offers two bytes of a three-byte
    // sequence and must give 0.
    ASSERT_EQ(ReadUtf8Sequence(p, c.bytes.size(), cp), c.length);
    if (c.length != 0) {
        EXPECT_EQ(cp, c.codePoint);
    }
}

// The overlong rows spell U+0000 in two and three bytes, which UTF-8 forbids although the bit
// pattern fits.
INSTANTIATE_TEST_SUITE_P(, Utf8Sequence,
    testing::Values(SequenceCase { "ascii", "A", 1, U'A' },
        SequenceCase { "two_bytes", "\xC3\xBA", 2, U'\u00FA' },
        SequenceCase { "three_bytes", "\xE2\x82\xAC", 3, U'\u20AC' },
        SequenceCase { "four_bytes", "\xF0\x9F\x8C\xA7", 4, U'\U0001F327' },
        SequenceCase { "overlong_two", "\xC0\x80", 0, 0 },
        SequenceCase { "overlong_three", "\xE0\x80\x80", 0, 0 },
        SequenceCase { "surrogate", "\xED\xA0\x80", 0, 0 },
        SequenceCase { "past_10FFFF", "\xF4\x90\x80\x80", 0, 0 },
        SequenceCase { "cut_short", "\xE2\x82", 0, 0 },
        SequenceCase { "stray_continuation", "\x80", 0, 0 },
        SequenceCase { "latin1_byte",
            "\xBA"
            "C",
            0, 0 }),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(Utf8Text, LenientDecodingReplacesEachBadByteAndKeepsTheRest)
{
    // The cut sequence E2 82 gives two replacement characters, one for each byte, not one for the
    // whole.
    EXPECT_EQ(DecodeUtf8Lenient("a\xBA"
                                "b\xE2\x82"),
        U"a\uFFFDb\uFFFD\uFFFD");
}

TEST(Utf8Text, StrictDecodingNamesTheFirstBadByte)
{
    std::u32string text;
    std::size_t badAt = 0;
    EXPECT_FALSE(DecodeUtf8("12,5\xBA"
                            "C",
        text, badAt));
    // A byte offset counted from zero: "12,5" fills 0 to 3, so the bad byte is at 4.
    EXPECT_EQ(badAt, 4u);
}

TEST(Utf8Text, WhatUtf8CannotHoldIsWrittenAsTheReplacementCharacter)
{
    EXPECT_EQ(EncodeUtf8(std::u32string { U'\u00F1', char32_t(0xD800), char32_t(0x110000) }),
        "\xC3\xB1\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
