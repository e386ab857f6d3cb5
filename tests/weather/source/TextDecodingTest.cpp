/*
 * Feeds raw bytes to DecodeAgencyLine and compares the wide text that comes back. A line that is
 * well-formed UTF-8 is decoded as such; otherwise the whole line is read as Windows-1252, so no
 * input is refused. The table covers both paths and the malformed sequences between them.
 */
#include "weather/source/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodingCase {
    const char* what;
    // Some literals are split in two because a hex escape takes in every hex digit after it:
    // "\xAD" followed directly by "a" would be read as one escape.
    std::string bytes;
    std::wstring expected;
};

// Malformed UTF-8 gives one character for each byte: F0 9F 8C after the x becomes U+00F0, U+0178
// and U+0152.
const DecodingCase kDecodingCases[] = {
    { "empty line", "", L"" },
    { "plain ASCII", "\"Nijar\",\"23.0\"", L"\"Nijar\",\"23.0\"" },
    { "UTF-8 two bytes",
        "Almer\xC3\xAD"
        "a",
        L"Almer\u00EDa" },
    { "UTF-8 three bytes", "\xE2\x82\xAC 5", L"\u20AC 5" },
    { "UTF-8 four bytes", "\xF0\x9F\x8C\xA7", L"\U0001F327" },
    { "ISO-8859-1 o acute", "Estaci\xF3n", L"Estaci\u00F3n" },
    { "ISO-8859-1 ordinal",
        "(\xBA"
        "C)",
        L"(\u00BAC)" },
    { "Windows-1252 euro", "5 \x80", L"5 \u20AC" },
    { "Windows-1252 quotes",
        "\x93"
        "a\x94",
        L"\u201Ca\u201D" },
    { "Windows-1252 undefined byte kept",
        "a\x81"
        "b\x9D",
        L"a\u0081b\u009D" },
    { "overlong two-byte slash", "\xC0\xAF", L"\u00C0\u00AF" },
    { "overlong three-byte slash", "\xE0\x80\xAF", L"\u00E0\u20AC\u00AF" },
    { "sequence cut at line end", "Almer\xC3", L"Almer\u00C3" },
    { "four-byte sequence cut at line end", "x\xF0\x9F\x8C", L"x\u00F0\u0178\u0152" },
    { "stray continuation byte", "a\xA9", L"a\u00A9" },
    { "UTF-16 surrogate encoded", "\xED\xA0\x80", L"\u00ED\u00A0\u20AC" },
    { "above U+10FFFF", "\xF4\x90\x80\x80", L"\u00F4\u0090\u20AC\u20AC" },
    // Longer than the decoder's stack buffer.
    { "long UTF-8 line", std::string(3000, 'a') + "\xC3\xAD",
        std::wstring(3000, L'a') + L"\u00ED" },
    { "long ISO-8859-1 line", std::string(3000, 'a') + "\xED",
        std::wstring(3000, L'a') + L"\u00ED" },
    // One bad byte makes the whole line Windows-1252, valid-looking pairs too.
    { "mixed line",
        "Almer\xC3\xAD"
        "a, Estaci\xF3n",
        L"Almer\u00C3\u00ADa, Estaci\u00F3n" },
};

} // namespace

TEST(TextDecoding, DecodesUtf8OrFallsBackToWindows1252)
{
    for (const DecodingCase& c : kDecodingCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, DecodeAgencyLine(c.bytes).ToStdWstring());
    }
}

TEST(TextDecoding, KeepsEmbeddedNulBytes)
{
    // The length is given because a string built from the bare literal would stop at the NUL and
    // hold only "a".
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(std::wstring(L"a\0b", 3), DecodeAgencyLine(bytes).ToStdWstring());
}
