/*
 * Runs malformed UTF-8, UTF-16 and UTF-32 through the three decoders and asks only that the text
 * they give is well formed. A separate test pins the exact characters DecodeTextFile falls back
 * to.
 */
#include "app/text/TextFileDecoding.h"
#include "weather/report/TemplateDecoding.h"
#include "weather/source/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Text the framework could not encode again: every decoder must turn such
// bytes into something else (Latin-1, U+FFFD, CP1252 or nothing).
struct BadTextCase {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by argument type and shows the name in its messages instead of the raw
// bytes.
void PrintTo(const BadTextCase& c, std::ostream* os)
{
    *os << c.name;
}

// The lengths are spelled out because a constructor without one stops at the first zero byte,
// which would leave kUtf32BeMark empty. These must stay above kBadTextCases, which copies them
// during initialisation in order of definition.
const std::string kUtf16LeMark("\xFF\xFE", 2);
const std::string kUtf16BeMark("\xFE\xFF", 2);
// Starts with the same two bytes as the UTF-16 mark, so a check for the shorter mark matches here
// too.
const std::string kUtf32LeMark("\xFF\xFE\x00\x00", 4);
const std::string kUtf32BeMark("\x00\x00\xFE\xFF", 4);
const std::string kUtf8Mark("\xEF\xBB\xBF", 3);

// Unicode ends at U+10FFFF. F4 BB BB BF would work out as 0x13BEFF, and F4 90 80 80 as 0x110000,
// the first value past the end.
const BadTextCase kBadTextCases[] = {
    { "utf8-past-unicode", "\xF4\xBB\xBB\xBF" },
    { "utf8-past-unicode-in-text", "a=\xF4\x90\x80\x80\n" },
    { "utf8-five-bytes", "\xF8\x88\x80\x80\x80" },
    { "utf8-high-surrogate", "x\xED\xA0\x80y" },
    { "utf8-low-surrogate", "\xED\xBF\xBF" },
    { "utf8-mark-past-unicode", kUtf8Mark + "\xF4\xBB\xBB\xBF" },
    { "utf8-mark-surrogate", kUtf8Mark + "\xED\xA0\x80" },
    { "utf16le-lone-high", kUtf16LeMark + std::string("a\0\x00\xD8", 4) },
    { "utf16le-lone-low", kUtf16LeMark + std::string("\x00\xDC", 2) },
    { "utf16be-reversed-pair", kUtf16BeMark + std::string("\xDC\x00\xD8\x00", 4) },
    { "utf32le-past-unicode", kUtf32LeMark + std::string("\x00\x00\x11\x00", 4) },
    { "utf32be-surrogate", kUtf32BeMark + std::string("\x00\x00\xD8\x00", 4) },
    { "utf32be-huge", kUtf32BeMark + std::string("\xFF\xFF\xFF\xFF", 4) },
};

class DecodersRefuseUnencodableText : public testing::TestWithParam<BadTextCase> { };

TEST_P(DecodersRefuseUnencodableText, EveryDecoderGivesWellFormedText)
{
    const std::string& bytes = GetParam().bytes;
    EXPECT_TRUE(IsWellFormedText(DecodeTextFile(bytes)));
    EXPECT_TRUE(IsWellFormedText(DecodeTemplateBytes(bytes)));
    EXPECT_TRUE(IsWellFormedText(DecodeAgencyLine(bytes)));
}

INSTANTIATE_TEST_SUITE_P(, DecodersRefuseUnencodableText, testing::ValuesIn(kBadTextCases),
    [](const testing::TestParamInfo<BadTextCase>& info) {
        // Test names may not hold hyphens, so "utf8-five-bytes" becomes "utf8_five_bytes". Names
        // must still differ after the swap.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST(TextFileDecoding, BytesPastUnicodeWithoutMarkAreLatin1)
{
    // The crafted regions.ini: four bytes that look like UTF-8 but are not.
    EXPECT_EQ(
        wxString::FromUTF8("\xC3\xB4\xC2\xBB\xC2\xBB\xC2\xBF"), DecodeTextFile("\xF4\xBB\xBB\xBF"));
    // C3 AD is valid UTF-8, so it must come out as one character and not as two Latin-1 ones.
    EXPECT_EQ(wxString::FromUTF8("a\xC3\xAD"), DecodeTextFile("a\xC3\xAD"));
}

} // namespace
