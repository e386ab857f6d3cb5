/*
 * Runs agency region files, given as raw bytes, through ObservationParser and compares the
 * Observation it fills. Apart from StopsAtTheStationsRow, which calls Feed by hand to see its
 * answers, the tests go through Parse: it splits a body into lines, decodes each one with
 * DecodeAgencyLine and feeds it until the parser asks to stop. Bodies are mostly put together from
 * kTitles and Row, so that a case shows just what differs from an ordinary file. Values are
 * expected as the text the agency wrote; the temperature is also expected rounded to a whole
 * degree.
 */
#include "weather/source/ObservationParser.h"

#include "support/ScopedNumericLocale.h"
#include "weather/source/TextDecoding.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>

#include <string>
#include <vector>

namespace {

// Title lines as the agency writes them, in ISO-8859-1, before the stations.
const std::string kTitles = "\"Comunidad de Andaluc\xED"
                            "a\"\r\n"
                            "Actualizado: 25/05/2024 14:00 hora oficial\r\n"
                            "Fecha y hora: 25/05/2024 14:20\r\n"
                            "\r\n"
                            "\"Estaci\xF3n\",\"Fecha\",\"Temperatura (\xBA"
                            "C)\",\"Viento (km/h)\","
                            "\"Direcci\xF3n\",\"Racha (km/h)\",\"Direcci\xF3n de racha\","
                            "\"Precipitaci\xF3n (mm)\",\"Presi\xF3n (hPa)\",\"Tendencia (hPa)\","
                            "\"Humedad (%)\"\r\n";

// A full eleven-field row with the given name and temperature.
std::string Row(const std::string& name, const std::string& temperature = "21.4")
{
    // After name and time come temperature, wind speed, wind direction, gust, gust direction,
    // precipitation, pressure, pressure trend and humidity. Many cases rely on the fixed 15, SO
    // and 62, so a change here breaks expectations far below. Both arguments go in without
    // escaping or conversion: an accented name must already be in the encoding under test.
    return "\"" + name + "\",\"25/05/2024 14:00\",\"" + temperature
        + "\",\"15\",\"SO\",\"24\",\"SO\",\"0.0\",\"1015.2\",\"-0.4\",\"62\"\r\n";
}

// Splits at LF, CR LF or a lone CR, as the download hands the lines over.
std::vector<std::string> SplitLines(const std::string& body)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\r' || c == '\n') {
            // Pushed even when empty, so the blank line among the titles is fed to the parser too
            // and counts in linesRead.
            lines.push_back(line);
            line.clear();
            // CR LF is one line end, so its LF is skipped here; otherwise each such end would add
            // an empty line and upset the count of lines read. A lone CR ends a line by itself.
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no line end. A body that does end in one gets no extra empty
    // line, because the text gathered since is empty.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Feeds the body line by line until the parser asks to stop.
Observation Parse(const std::string& body, const wxString& station, size_t* linesRead = nullptr)
{
    Observation observation;
    // The parser fills the observation it is given, so that one is declared first. No closing call
    // follows the last line: what has been written by then is the result, also when the station
    // never turned up.
    ObservationParser parser(observation, station);
    size_t count = 0;
    for (const std::string& line : SplitLines(body)) {
        // Counted before Feed, so the line at which the parser stops is included.
        ++count;
        if (!parser.Feed(DecodeAgencyLine(line)))
            break;
    }
    if (linesRead)
        *linesRead = count;
    return observation;
}

// Filled by position in the tables below, so a field added or moved here has to be moved in each
// initializer too; neighbours of the same type would be swapped without a compile error.
struct Expected {
    bool found;
    const char* location; // UTF-8
    const char* time;
    // The temperature as the agency wrote it, "21.4". A number that cannot be read is still kept
    // here as text.
    const char* temperatureDecimals;
    // The same temperature as a whole number, "21". It is empty where there is no number, while
    // the other fields then say "N/A".
    const char* temperature;
    const char* humidity;
    const char* wind;
    const char* windDirection;
};

void ExpectObservation(const Expected& expected, const Observation& actual)
{
    EXPECT_EQ(expected.found, actual.stationFound);
    // The literals are UTF-8, so they are converted explicitly. The plain wxString constructor
    // would go by the current locale and could spoil "Almería".
    EXPECT_EQ(wxString::FromUTF8(expected.location), actual.location);
    // Checked against the actual location, not an expected one: the two must agree whether or not
    // the station was found.
    EXPECT_EQ(actual.location, actual.observationPoint);
    EXPECT_EQ(wxString::FromUTF8(expected.time), actual.observationTime);
    EXPECT_EQ(wxString::FromUTF8(expected.temperatureDecimals), actual.temperatureDecimals);
    EXPECT_EQ(wxString::FromUTF8(expected.temperature), actual.temperature);
    EXPECT_EQ(wxString::FromUTF8(expected.humidity), actual.humidity);
    EXPECT_EQ(wxString::FromUTF8(expected.wind), actual.wind);
    EXPECT_EQ(wxString::FromUTF8(expected.windDirection), actual.windDirection);
}

// The time of the "Actualizado:" line in kTitles. Neither the 14:20 of the line after it nor the
// date inside a row may show up instead; several rows carry just "d" as their date to prove that.
const char* const kTime = "25/05/2024 14:00";
// The time is there although the station is not, since the update line was read on the way. The
// texts start as "N/A" and the whole degree as empty.
const Expected kNotFound = { false, "N/A", kTime, "N/A", "", "N/A", "N/A", "N/A" };

struct ParserCase {
    const char* what;
    // Raw bytes as downloaded. Literals are broken after an escape such as \xED because a
    // following "a" is a hexadecimal digit and would be taken into the escape.
    std::string body;
    const char* station; // UTF-8
    Expected expected;
};

// Filled at start-up from kTitles, which has to stay defined above it, as objects in one file are
// initialized in order. Eleven fields are needed for values: a row of ten finds the station but
// leaves "N/A", even with a temperature in it. Of eleven fields, an empty last one alone does no
// harm, but with the temperature empty as well no values are taken. In the overwriting update line
// both "hora oficial" go and the comma between them stays, hence "25/05/2024 15:00,".
const ParserCase kParserCases[] = {
    { "comma inside the quoted name, a shorter name before it",
        kTitles
            + Row("Almer\xED"
                  "a",
                "22.1")
            + Row("Almer\xED"
                  "a, Aeropuerto"),
        "Almería, Aeropuerto",
        { true, "Almería, Aeropuerto", kTime, "21.4", "21", "62", "15", "SO" } },
    { "same station in UTF-8",
        kTitles
            + Row("Almer\xC3\xAD"
                  "a, Aeropuerto"),
        "Almería, Aeropuerto",
        { true, "Almería, Aeropuerto", kTime, "21.4", "21", "62", "15", "SO" } },
    { "letter case differs",
        kTitles
            + Row("Almer\xED"
                  "a"),
        "almería", kNotFound },
    { "trailing space differs",
        kTitles
            + Row("Almer\xED"
                  "a"),
        "Almería ", kNotFound },
    { "station absent",
        kTitles
            + Row("N\xED"
                  "jar"),
        "Almería", kNotFound },
    { "ten fields",
        kTitles + "\"Mojacar\",\"d\",\"21.4\",\"15\",\"SO\",\"24\",\"SO\",\"0\",\"1\",\"2\"\r\n",
        "Mojacar", { true, "Mojacar", kTime, "N/A", "", "N/A", "N/A", "N/A" } },
    { "eleven fields with a temperature, the last ones empty: values as written",
        kTitles + "\"Mojacar\",\"d\",\"21.4\",\"15\",\"SO\",\"24\",\"\",\"\",\"\",\"\",\"\"\r\n",
        "Mojacar", { true, "Mojacar", kTime, "21.4", "21", "", "15", "SO" } },
    { "empty humidity keeps the temperature",
        kTitles
            + "\"Mojacar\",\"25/05/2024 14:00\",\"18.7\",\"9\",\"NE\",\"14\",\"NE\",\"0.0\","
              "\"930.1\",\"1.3\",\"\"\r\n",
        "Mojacar", { true, "Mojacar", kTime, "18.7", "19", "", "9", "NE" } },
    { "empty temperature with trailing empty fields: no values",
        kTitles + "\"Mojacar\",\"d\",\"\",\"15\",\"SO\",\"24\",\"\",\"\",\"\",\"\",\"\"\r\n",
        "Mojacar", { true, "Mojacar", kTime, "N/A", "", "N/A", "N/A", "N/A" } },
    { "ten fields, the last empty, with a temperature: no values",
        kTitles + "\"Mojacar\",\"d\",\"21.4\",\"15\",\"SO\",\"24\",\"\",\"\",\"\",\"\"\r\n",
        "Mojacar", { true, "Mojacar", kTime, "N/A", "", "N/A", "N/A", "N/A" } },
    { "every value empty",
        kTitles + "\"Cabo de Gata\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n",
        "Cabo de Gata", { true, "Cabo de Gata", kTime, "N/A", "", "N/A", "N/A", "N/A" } },
    { "empty fields in the middle still count",
        kTitles + "\"Mojacar\",\"\",\"9.6\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"71\"\r\n",
        "Mojacar", { true, "Mojacar", kTime, "9.6", "10", "71", "", "" } },
    { "row without its closing quote", kTitles + "\"Mojacar\r\n", "Mojacar",
        { true, "Mojacar", kTime, "N/A", "", "N/A", "N/A", "N/A" } },
    { "two rows with the same name: the first",
        kTitles + Row("Mojacar", "3.5") + Row("Mojacar", "30.5"), "Mojacar",
        { true, "Mojacar", kTime, "3.5", "4", "62", "15", "SO" } },
    { "update line without a space", "Actualizado:25/05/2024\r\n" + Row("Mojacar"), "Mojacar",
        { true, "Mojacar", "", "21.4", "21", "62", "15", "SO" } },
    { "later update line overwrites",
        kTitles + "Actualizado: 25/05/2024 15:00 hora oficial, hora oficial\r\n" + Row("Mojacar"),
        "Mojacar", { true, "Mojacar", "25/05/2024 15:00,", "21.4", "21", "62", "15", "SO" } },
    { "update line after the station's row is never read",
        kTitles + Row("Mojacar") + "Actualizado: 26/05/2024 09:00 hora oficial\r\n", "Mojacar",
        { true, "Mojacar", kTime, "21.4", "21", "62", "15", "SO" } },
    { "quoted update line is a title, not the time",
        "\"Actualizado: 26/05/2024 09:00\"\r\n" + Row("Mojacar"), "Mojacar",
        { true, "Mojacar", "N/A", "21.4", "21", "62", "15", "SO" } },
    { "lone CR and LF line ends",
        "Actualizado: 25/05/2024 14:00 hora oficial\r\"Estaci\xF3n\"\n" + Row("Mojacar"), "Mojacar",
        { true, "Mojacar", kTime, "21.4", "21", "62", "15", "SO" } },
};

} // namespace

TEST(ObservationParser, EdgeCases)
{
    for (const ParserCase& c : kParserCases) {
        SCOPED_TRACE(c.what);
        // The station name is compared as decoded text, so one UTF-8 name here matches rows in
        // either encoding.
        ExpectObservation(c.expected, Parse(c.body, wxString::FromUTF8(c.station)));
    }
}

TEST(ObservationParser, TemperatureRoundsHalfUpAndNeverInventsANumber)
{
    struct Case {
        const char* field;
        const char* temperature;
    };
    // A half goes towards the warmer side, so -2.5 gives -2 while -2.5000000000000001 gives -3.
    // The limits hold for the rounded value: 2147483647.5 would become 2147483648, one more than
    // an int holds, but -2147483648.5 rounds up to the lowest int and stays. Text after a number
    // is ignored, as in "12.3 C" or "4e", whereas a space before it means no number. A result of
    // zero carries no minus sign.
    const Case cases[] = {
        { "12.5", "13" },
        { "-2.5", "-2" },
        { "-1.0", "-1" },
        { "-0.4", "0" },
        { "7", "7" },
        { "-0.5", "0" },
        { "0.49", "0" },
        { "+3.6", "4" },
        { "12.3 C", "12" },
        // Rounded on the decimal text: as a double plus 0.5 these give 1, 3 and -2.
        { "0.49999999999999994", "0" },
        { "2.4999999999999999999", "2" },
        { "-2.5000000000000001", "-3" },
        { "0.5", "1" },
        { "9.5", "10" },
        { "-9.5", "-9" },
        { "-0.51", "-1" },
        { "0.05", "0" },
        { "007.5", "8" },
        { "-0.0", "0" },
        { "2147483647.4", "2147483647" },
        { "-2147483648.5", "-2147483648" },
        { "1e2", "100" },
        { "125e-1", "13" },
        { "-25E-1", "-2" },
        { "1e-99999", "0" },
        { "4e", "4" },
        // Not a number at the start: the other values are still taken.
        { "", "" },
        { "N/A", "" },
        { "-", "" },
        { ".", "" },
        { "nan", "" },
        { "inf", "" },
        { " 12", "" },
        { "1e99", "" },
        // Beyond an int: no number rather than a wrapped one.
        { "2147483647.5", "" },
        { "-2147483648.6", "" },
        { "99999999999", "" },
        { "+-3", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const Observation observation = Parse(kTitles + Row("Mojacar", c.field), "Mojacar");
        // The field's text is kept unchanged even where no whole degree comes out of it, so "nan"
        // or an empty field is expected back as it is.
        EXPECT_EQ(wxString(c.field), observation.temperatureDecimals);
        EXPECT_EQ(wxString(c.temperature), observation.temperature);
        EXPECT_EQ("62", observation.humidity);
        EXPECT_EQ("15", observation.wind);
        EXPECT_EQ("SO", observation.windDirection);
    }
}

// The rest of the station's row, as written; an empty field stays empty, and
// the region file's one row gives no day's high and low.
TEST(ObservationParser, GustPrecipitationAndPressureOfTheRow)
{
    const struct {
        const char* what;
        std::string row;
        const char* gust;
        const char* gustDirection;
        const char* precipitation;
        const char* pressure;
        const char* pressureTrend;
    } cases[] = {
        { "full row", Row("Huelva"), "24", "SO", "0.0", "1015.2", "-0.4" },
        { "empty gust and precipitation",
            "\"Huelva\",\"25/05/2024 14:00\",\"21.4\",\"15\",\"SO\",\"\",\"\",\"\","
            "\"1015.2\",\"\",\"62\"\r\n",
            "", "", "", "1015.2", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Observation obs = Parse(kTitles + c.row, "Huelva");
        // Shows first that the row was taken at all; without that, the empty texts expected below
        // could pass for the wrong reason.
        ASSERT_EQ("21.4", obs.temperatureDecimals);
        EXPECT_EQ(wxString(c.gust), obs.gust);
        EXPECT_EQ(wxString(c.gustDirection), obs.gustDirection);
        EXPECT_EQ(wxString(c.precipitation), obs.precipitation);
        EXPECT_EQ(wxString(c.pressure), obs.pressure);
        EXPECT_EQ(wxString(c.pressureTrend), obs.pressureTrend);
        // Joined, the four texts are empty only if each of them is, so one check covers them.
        EXPECT_EQ(
            "", obs.observedMax + obs.observedMaxTime + obs.observedMin + obs.observedMinTime);
    }
}

TEST(ObservationParser, StopsAtTheStationsRow)
{
    Observation observation;
    ObservationParser parser(observation, "Mojacar");
    // A row of another station asks for more lines, even though it has just two fields.
    EXPECT_TRUE(parser.Feed("\"Carboneras\",\"x\""));
    EXPECT_TRUE(parser.Feed("\"\""));
    std::string row = Row("Mojacar");
    // Feed gets lines without their ends. Parse leaves them out in SplitLines, but here the row
    // goes in directly.
    row.resize(row.size() - 2); // without its CR LF
    EXPECT_FALSE(parser.Feed(DecodeAgencyLine(row)));
    // Once stopped, the parser stays stopped: it refuses this line and does not take its time,
    // which is why the time below is still "N/A".
    EXPECT_FALSE(parser.Feed("Actualizado: later"));
    EXPECT_EQ("N/A", observation.observationTime);
    EXPECT_TRUE(observation.stationFound);
}

TEST(ObservationParser, AgencyFilesInBothEncodings)
{
    for (const char* file : { "observations-latin1.csv", "observations-utf8.csv" }) {
        SCOPED_TRACE(file);
        // Opened as binary so that line ends and accented bytes arrive exactly as they are in the
        // file; the decoding is part of what is tested.
        wxFFile in(wxString(CALYRA_TEST_DATA_DIR) + "/" + file, "rb");
        ASSERT_TRUE(in.IsOpened());
        std::string body(in.Length(), '\0');
        // A short read would leave zero bytes at the end of the body, so it ends the test here.
        ASSERT_EQ(body.size(), in.Read(&body[0], body.size()));

        size_t linesRead = 0;
        const Observation observation
            = Parse(body, wxString::FromUTF8("Almería, Aeropuerto"), &linesRead);
        ExpectObservation(
            { true, "Almería, Aeropuerto", kTime, "21.4", "21", "62", "15", "SO" }, observation);
        EXPECT_EQ(7u, linesRead); // the rows after it are not read

        // Parsed again from the first line with a new parser, as one parser looks for one station.
        // This one is in the file but has no values.
        ExpectObservation({ true, "Cabo de Gata", kTime, "N/A", "", "N/A", "N/A", "N/A" },
            Parse(body, "Cabo de Gata"));
    }
}

TEST(ObservationParser, DecimalCommaLocale)
{
    ScopedNumericLocale spanish("es_ES");
    // Without the locale no comma would appear and the cases would fail with misleading messages,
    // so the test ends here and says what to install.
    ASSERT_TRUE(spanish.IsOk()) << "Spanish locale is missing; run scripts/setup-debian.sh --test";

    struct Case {
        const char* field;
        const char* decimals;
        const char* temperature;
    };
    const Case cases[] = {
        { "12.3", "12,3", "12" },
        { "12.5", "12,5", "13" },
        { "-2.5", "-2,5", "-2" },
        { "7", "7", "7" },
        { "-0.5", "-0,5", "0" },
        { "-12.5", "-12,5", "-12" },
        { "0.49999999999999994", "0,49999999999999994", "0" },
        { "1234567.5", "1234567,5", "1234568" },
        { "-2147483648.5", "-2147483648,5", "-2147483648" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const Observation observation = Parse(kTitles + Row("Mojacar", c.field), "Mojacar");
        // The agency's text is kept; the separator comes on the way out.
        EXPECT_EQ(wxString(c.field), observation.temperatureDecimals);
        // TemperatureText changes only the separator: all digits of 0.49999999999999994 remain,
        // and 1234567.5 gets no thousands separator.
        EXPECT_EQ(wxString(c.decimals), observation.TemperatureText());
        EXPECT_EQ(wxString(c.temperature), observation.temperature);
        EXPECT_EQ("62", observation.humidity);
    }
}

// Only quote-comma-quote separates fields: a "|" or a comma anywhere stays in
// its field and moves nothing.
TEST(ObservationParser, FieldsSplitOnlyAtQuoteCommaQuote)
{
    struct Case {
        const char* what;
        std::string row; // without its line end
        const char* station; // UTF-8
        Expected expected;
    };
    // If a bar did split, "0|58" in the last case would make eleven fields out of ten and values
    // would appear. In "bars everywhere" the temperature "|5" does not start with a number, so its
    // text is kept and the whole degree stays empty, while wind and humidity are taken as written.
    const Case cases[] = {
        { "bar in the station name",
            "\"Mojacar | Sur\",\"d\",\"21.4\",\"15\",\"SO\",\"24\",\"SO\",\"0\",\"1\",\"0\",\"58\"",
            "Mojacar | Sur", { true, "Mojacar | Sur", kTime, "21.4", "21", "58", "15", "SO" } },
        { "bar in an unused field",
            "\"Mojacar\",\"25|05\",\"21.4\",\"15\",\"SO\",\"24\",\"SO\",\"0\",\"1\",\"0\",\"58\"",
            "Mojacar", { true, "Mojacar", kTime, "21.4", "21", "58", "15", "SO" } },
        { "bar in the wind direction",
            "\"Mojacar\",\"d\",\"22\",\"6\",\"S|SO\",\"24\",\"SO\",\"0\",\"1\",\"-0.3\",\"58\"",
            "Mojacar", { true, "Mojacar", kTime, "22", "22", "58", "6", "S|SO" } },
        { "bars everywhere",
            "\"|\",\"|\",\"|5\",\"||\",\"|\",\"|\",\"|\",\"|\",\"|\",\"|\",\"5|8|\"", "|",
            { true, "|", kTime, "|5", "", "5|8|", "||", "|" } },
        { "comma and bar in the name",
            "\"Almer\xED"
            "a, Aeropuerto|2\",\"d\",\"21.4\",\"15\",\"SO\",\"24\",\"SO\",\"0\",\"1\",\"0\",\"58\"",
            "Almería, Aeropuerto|2",
            { true, "Almería, Aeropuerto|2", kTime, "21.4", "21", "58", "15", "SO" } },
        { "comma without quotes inside a field",
            "\"Mojacar\",\"d\",\"21.4\",\"15,2\",\"SO\",\"24\",\"SO\",\"0\",\"1\",\"0\",\"58\"",
            "Mojacar", { true, "Mojacar", kTime, "21.4", "21", "58", "15,2", "SO" } },
        { "bar only fills a field: ten fields stay ten",
            "\"Mojacar\",\"d|x\",\"21.4\",\"15\",\"SO\",\"24\",\"SO\",\"0\",\"1\",\"0|58\"",
            "Mojacar", { true, "Mojacar", kTime, "N/A", "", "N/A", "N/A", "N/A" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectObservation(
            c.expected, Parse(kTitles + c.row + "\r\n", wxString::FromUTF8(c.station)));
    }
}
