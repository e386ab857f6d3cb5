/*
 * Checks that PrintableText swaps each control, line separator or bidirectional control for one
 * question mark and keeps everything else. Each PrintableCase runs as its own test, named by the
 * generator at the end of the table.
 */
#include "app/text/PrintableText.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct PrintableCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    wxString text;
    wxString printed;
};

class Printable : public ::testing::TestWithParam<PrintableCase> { };

TEST_P(Printable, CharactersThatSteerAReaderBecomeQuestionMarks)
{
    EXPECT_EQ(GetParam().printed, PrintableText(GetParam().text));
}

// One mark stands for one character, not one byte: the three bytes E2 80 A8 give a single "?".
// Literals are split after some escapes because a hex escape takes in every hex digit that
// follows, as "31" would after \x9b.
INSTANTIATE_TEST_SUITE_P(, Printable,
    ::testing::Values(PrintableCase { "ForgedLogLine", "ok\n2026-12-17T00:00:00 update ok FAKE",
                          "ok?2026-12-17T00:00:00 update ok FAKE" },
        PrintableCase { "CarriageReturn", "a\rb", "a?b" },
        PrintableCase { "TerminalTitleAndClear", "x\x1b]0;owned\x07\x1b[2J", "x?]0;owned??[2J" },
        PrintableCase { "C1AndDelete",
            wxString::FromUTF8("a\xc2\x9b"
                               "31m\x7f"),
            "a?31m?" },
        PrintableCase { "LineSeparators",
            wxString::FromUTF8("a\xe2\x80\xa8"
                               "b\xe2\x80\xa9"
                               "c"),
            "a?b?c" },
        PrintableCase { "BidiOverrideAndIsolate",
            wxString::FromUTF8("\xe2\x80\xae"
                               "gnp.exe\xe2\x81\xa6"
                               "x\xe2\x81\xa9"),
            "?gnp.exe?x?" },
        PrintableCase { "AccentsTabsAndSignsStay", wxString::FromUTF8("León\t15,3 ºC €"),
            wxString::FromUTF8("León\t15,3 ºC €") }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
