/*
 * Checks how a text with placeholders in braces is parsed and then filled with station values.
 * ParseOutputTemplate yields either a parsed template or an error with kind, line, column and
 * placeholder, and RenderOutput turns a parsed one into bytes. The helpers hold two fixed stations
 * and run parse and render in one go, so the rendering cases compare plain strings. The error
 * cases call the parser directly, because they look at the fields of the error.
 */
#include "weather/export/OutputRenderer.h"
#include "weather/export/OutputTemplate.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// With only station 1 set up, a placeholder without a suffix still resolves, since it means
// station 1.
const std::set<int> kOneStation = { 1 };

// Only location and temperature are filled in. Wind keeps its default, which the "[{wind@2}]" case
// relies on to come out as N/A.
OutputStations Stations()
{
    OutputValues first;
    first.location = wxString::FromUTF8("Logro\xC3\xB1o");
    first.temperature = "13";
    OutputValues second;
    second.location = "Soria";
    second.temperature = "-2";
    return { { 1, first }, { 2, second } };
}

// A failed parse comes back as "error: ..." text instead of being dereferenced, so the comparison
// in the caller fails and shows the reason.
std::string Render(const std::string& text, const std::set<int>& stations = kOneStation)
{
    const OutputTemplateParse parse = ParseOutputTemplate(text, "test.txt", stations);
    if (!parse.parsed)
        return "error: " + OutputTemplateErrorText(parse.error).utf8_string();
    OutputOptions options;
    // Set here so that the expected bytes do not hang on the default line end.
    options.lineEnd = OutputLineEnd::Lf;
    return RenderOutput(*parse.parsed, Stations(), options).bytes;
}

} // namespace

TEST(OutputTemplateTest, FillsPlaceholdersAndKeepsLiteralBraces)
{
    // Doubled braces stand for one literal brace and are read from the left: "{{{location}}}"
    // gives "{", then the value, then "}". A closing brace with no partner is kept as it is.
    const struct {
        const char* what;
        std::string text;
        std::string expected;
    } cases[] = {
        { "plain text", "no placeholder", "no placeholder" },
        { "one value", "{location}: {temperature}", "Logro\xC3\xB1o: 13" },
        { "doubled braces", "{{location}} {{ }}", "{location} { }" },
        { "doubled around a placeholder", "{{{location}}}", "{Logro\xC3\xB1o}" },
        { "lone closing brace", "a } b", "a } b" },
        { "byte-order mark dropped", "\xEF\xBB\xBF{temperature}", "13" },
        { "station suffix", "{location@2} {temperature@2} {location@1}",
            "Soria -2 Logro\xC3\xB1o" },
        { "unknown values of a station", "[{wind@2}]", "[N/A]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both stations are passed as set up, otherwise the "@2" cases would end in NoSuchStation.
        EXPECT_EQ(c.expected, Render(c.text, { 1, 2 }));
    }
}

TEST(OutputTemplateTest, ErrorsNameTheTemplateLineAndColumn)
{
    using Kind = OutputTemplateError::Kind;
    const struct {
        const char* what;
        std::string text;
        std::set<int> stations;
        Kind kind;
        int line;
        int column;
        // Empty for NotUtf8. For an unclosed brace it is the text from the brace to the end of
        // that line.
        const char* placeholder;
    } cases[] = {
        { "unknown name", "a\nb {nope} c", kOneStation, Kind::UnknownPlaceholder, 2, 3, "{nope}" },
        { "names are case-sensitive", "{Location}", kOneStation, Kind::UnknownPlaceholder, 1, 1,
            "{Location}" },
        { "spaces inside", "{ location }", kOneStation, Kind::UnknownPlaceholder, 1, 1,
            "{ location }" },
        { "empty braces", "x{}", kOneStation, Kind::UnknownPlaceholder, 1, 2, "{}" },
        { "station 0", "{wind@0}", kOneStation, Kind::UnknownPlaceholder, 1, 1, "{wind@0}" },
        { "station 10", "{wind@10}", { 1, 10 }, Kind::UnknownPlaceholder, 1, 1, "{wind@10}" },
        { "station not set up", "{wind@1}{wind@3}", { 1, 2 }, Kind::NoSuchStation, 1, 9,
            "{wind@3}" },
        { "station 1 not set up either", "{wind}", { 2 }, Kind::NoSuchStation, 1, 1, "{wind}" },
        { "unclosed at the end", "ok\r\n  {location", kOneStation, Kind::UnclosedBrace, 2, 3,
            "{location" },
        { "closed only on the next line", "{location\n}", kOneStation, Kind::UnclosedBrace, 1, 1,
            "{location" },
        { "columns count characters", "\xC3\xB1\xE2\x82\xAC{x}", kOneStation,
            Kind::UnknownPlaceholder, 1, 3, "{x}" },
        { "the mark is not a column", "\xEF\xBB\xBF{x}", kOneStation, Kind::UnknownPlaceholder, 1,
            1, "{x}" },
        { "CR alone ends a line", "a\rb\r\n{x}", kOneStation, Kind::UnknownPlaceholder, 3, 1,
            "{x}" },
        { "Latin-1 byte", "ab\ncd\xF1", kOneStation, Kind::NotUtf8, 2, 3, "" },
        { "cut sequence", "abc\xC3", kOneStation, Kind::NotUtf8, 1, 4, "" },
        { "encoded surrogate", "\xED\xA0\x80", kOneStation, Kind::NotUtf8, 1, 1, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OutputTemplateParse parse = ParseOutputTemplate(c.text, "mine.txt", c.stations);
        // Stops the whole test at the first case that parses, as there would be no error to
        // compare.
        ASSERT_FALSE(parse.parsed.has_value());
        EXPECT_EQ(c.kind, parse.error.kind);
        EXPECT_EQ("mine.txt", parse.error.templateName);
        EXPECT_EQ(c.line, parse.error.line);
        EXPECT_EQ(c.column, parse.error.column);
        EXPECT_EQ(wxString::FromUTF8(c.placeholder), parse.error.placeholder);
    }
}

TEST(OutputTemplateTest, ErrorTextSaysWhereAndWhat)
{
    const OutputTemplateParse parse
        = ParseOutputTemplate("\n\n   {windSpeed}", "now.txt", kOneStation);
    ASSERT_FALSE(parse.parsed.has_value());
    EXPECT_EQ("Template now.txt, line 3, column 4: unknown placeholder {windSpeed}",
        OutputTemplateErrorText(parse.error));
}

TEST(OutputTemplateTest, FileNamePicksTheFormat)
{
    // The last extension decides, in any letter case. A bare "json" has no extension and counts as
    // text, as does "now.json.txt".
    const struct {
        const char* name;
        OutputFormat format;
    } cases[] = {
        { "weather.json", OutputFormat::Json },
        { "C:\\Playout\\NOW.JSON", OutputFormat::Json },
        { "now.xml", OutputFormat::Xml },
        { "rt.rds", OutputFormat::RadioText },
        { "now.txt", OutputFormat::Text },
        { "json", OutputFormat::Text },
        { "now.json.txt", OutputFormat::Text },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.format, OutputFormatOfName(c.name));
        // The parser has to carry the same format in its result as the name lookup gives, so both
        // are checked with one name.
        const OutputTemplateParse parse = ParseOutputTemplate("x", c.name, kOneStation);
        ASSERT_TRUE(parse.parsed.has_value());
        EXPECT_EQ(c.format, parse.parsed->format);
    }
}
