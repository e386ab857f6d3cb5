/*
 * Checks by table how station names are taken from the lines of a CSV. Each row gives UTF-8 lines
 * and the names expected from them, in order. Parse converts both ways around ParseStationNames,
 * so the comparison is between plain UTF-8 strings.
 */
#include "options/core/StationList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Header = "\"Estación\",\"Fecha y hora oficial\",\"Temperatura (ºC)\"";

struct StationCase {
    const char* what;
    std::vector<std::string> lines; // UTF-8
    std::vector<std::string> expected;
};

std::vector<std::string> Parse(const std::vector<std::string>& lines)
{
    std::vector<wxString> decoded;
    for (const std::string& line : lines)
        decoded.push_back(wxString::FromUTF8(line));
    std::vector<std::string> names;
    for (const wxString& name : ParseStationNames(decoded))
        names.push_back(name.utf8_string());
    return names;
}

} // namespace

TEST(StationList, NamesAreTheFirstFieldOfEachLineAfterTheHeader)
{
    // The rows expect the first character dropped, whatever it is, and the name to run to the next
    // quote or the line's end. "XPlain, name" has no quote and gives "Plain, name"; a line
    // starting with two quotes gives an empty name, which is not listed.
    const StationCase cases[] = {
        { "quoted name, the rest ignored",
            { Header, "\"Madrid, Retiro\",\"13/05/2024 10:00\",\"18.2\"", "\"Getafe\"junk" },
            { "Madrid, Retiro", "Getafe" } },
        { "names kept unchanged", { Header, "\" Ávila \",\"1\"" }, { " Ávila " } },
        { "no quote at all: all but the first character", { Header, "XPlain, name" },
            { "Plain, name" } },
        { "no closing quote", { Header, "\"Open name" }, { "Open name" } },
        { "empty line, one character, two leading quotes",
            { Header, "", "\"", "x", "\"\"Name\",\"1\"" }, {} },
        { "a second header is a station", { Header, "\"A\"", Header }, { "A", "Estación" } },
        { "lines before the header never listed",
            { "\"Before\",\"1\"", "Actualizado: 13/05/2024 10:00 hora oficial", Header,
                "\"After\"" },
            { "After" } },
        { "no header", { "\"A\",\"1\"", "\"B\",\"2\"" }, {} },
        { "header only from the first character, case as written",
            { " " + Header, "\"estación\"", "\"A\"" }, {} },
        { "duplicates kept in CSV order", { Header, "\"B\"", "\"A\"", "\"B\"" },
            { "B", "A", "B" } },
    };
    for (const StationCase& c : cases) {
        // Puts the row's description into a failure message; EXPECT_EQ then lets the remaining
        // rows run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, Parse(c.lines));
    }
}
