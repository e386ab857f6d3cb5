/*
 * Feeds station files to StationFileParser and checks what lands in the Observation. Bodies are
 * put together from title lines and hourly rows, newest first, then go through LineSplitter and
 * DecodeAgencyLine to the parser as a download would, and ExpectResult compares the flags and
 * fields. One test calls the parser line by line to see when it asks to stop. The others cover the
 * day's high and low and the output under a locale with a decimal comma.
 */
#include "weather/source/StationFileParser.h"

#include "support/ScopedNumericLocale.h"
#include "support/WxStringPrinter.h"
#include "weather/http/LineSplitter.h"
#include "weather/source/TextDecoding.h"
#include "weather/source/AgencyTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The station file as the agency writes it: ISO-8859-1, CR LF.
const std::string kName = "\"Almer\xED"
                          "a, Aeropuerto\"\r\n";
const std::string kUpdated = "Actualizado: 15/12/2026 11:00 hora oficial\r\n\r\n";
// The string is broken after \xBA because the next letter, C, is a hex digit and would be read as
// part of the escape. The station name above is broken after \xED for the same reason.
const std::string kHeader
    = "\"Fecha y hora oficial\",\"Temperatura (\xBA"
      "C)\",\"Velocidad del viento (km/h)\",\"Direcci\xF3n del viento\",\"Racha (km/h)\","
      "\"Direcci\xF3n de racha\",\"Precipitaci\xF3n (mm)\",\"Presi\xF3n (hPa)\","
      "\"Tendencia (hPa)\",\"Humedad (%)\"\r\n";
// Must stay below its three parts: constants in one file are set up in the order they are written.
const std::string kTitles = kName + kUpdated + kHeader;

// Ten fields in the order of kHeader. The wind, gust, precipitation and pressure fields are fixed,
// so a case states just the fields it is about.
std::string Row(const std::string& hour, const std::string& temperature = "21.4",
    const std::string& humidity = "78.0", const std::string& direction = "SO")
{
    return "\"" + hour + "\",\"" + temperature + "\",\"12\",\"" + direction
        + "\",\"20\",\"SO\",\"0.0\",\"942.7\",\"-0.2\",\"" + humidity + "\"\r\n";
}

// An hour without data: its date, every other field empty.
std::string EmptyRow(const std::string& hour)
{
    return "\"" + hour + "\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
}

// The hour `back` hours before 11:00 on 15 December 2026, back to the day before.
std::string Hour(int back)
{
    // For example, 12 hours back gives -1, which becomes 23:00 on the 14th, and 21 gives -10,
    // which becomes 14:00. The argument must lie between 0 and 35, since one day at most is added
    // back.
    const int hour = 11 - back;
    return (hour >= 0 ? wxString::Format("15/12/2026 %02d:00", hour)
                      : wxString::Format("14/12/2026 %02d:00", hour + 24))
        .ToStdString();
}

// The text less its last bytes, as a download cut short leaves it.
std::string WithoutLast(const std::string& text, size_t bytes)
{
    // The count must not exceed the text's length; the unsigned subtraction would wrap and the
    // whole text would come back.
    return text.substr(0, text.size() - bytes);
}

struct Result {
    Observation observation;
    bool sawHeader = false;
    bool sawMarkup = false;
    bool tookValues = false;
};

// Feeds the body as the download does: whole lines only, a last line
// without its line end never.
Result Parse(const std::string& body)
{
    Result result;
    // The parser writes straight into this observation, so the result must exist before the parser
    // and outlast it. The flags live in the parser and are copied out at the end.
    StationFileParser parser(result.observation);
    LineSplitter splitter;
    // The parser's answer is passed back to the splitter, the same path by which it asks for an
    // end to the lines.
    splitter.Feed(body.data(), body.size(),
        [&parser](const std::string& line) { return parser.Feed(DecodeAgencyLine(line)); });
    result.sawHeader = parser.SawHeader();
    result.sawMarkup = parser.SawMarkup();
    result.tookValues = parser.TookValues();
    return result;
}

struct Expected {
    bool sawHeader;
    bool sawMarkup;
    bool tookValues;
    const char* location; // UTF-8
    const char* time;
    const char* hour;
    const char* temperatureDecimals;
    const char* temperature;
    const char* humidity;
    const char* wind;
    const char* windDirection;
};

void ExpectResult(const Expected& expected, const Result& actual)
{
    const Observation& obs = actual.observation;
    EXPECT_EQ(expected.sawHeader, actual.sawHeader);
    EXPECT_EQ(expected.sawMarkup, actual.sawMarkup);
    EXPECT_EQ(expected.tookValues, actual.tookValues);
    // The station counts as found once the header is read, even if no row gives values.
    EXPECT_EQ(expected.sawHeader, obs.stationFound);
    EXPECT_EQ(wxString::FromUTF8(expected.location), obs.location);
    EXPECT_EQ(obs.location, obs.observationPoint);
    EXPECT_EQ(wxString(expected.time), obs.observationTime);
    EXPECT_EQ(wxString(expected.hour), obs.observationHour);
    EXPECT_EQ(wxString(expected.temperatureDecimals), obs.temperatureDecimals);
    EXPECT_EQ(wxString(expected.temperature), obs.temperature);
    EXPECT_EQ(wxString(expected.humidity), obs.humidity);
    EXPECT_EQ(wxString(expected.wind), obs.wind);
    EXPECT_EQ(wxString(expected.windDirection), obs.windDirection);
}

// Written in UTF-8 while kName holds ISO-8859-1 bytes, so a match also shows that the line was
// decoded.
const char* const kStation = "Almería, Aeropuerto";
// The time on the "Actualizado" line. It stays the same when the values come from an older row,
// whose own time is the hour field.
const char* const kTime = "15/12/2026 11:00";

// Rows run from the newest hour back. With 22 rows and 21 empty, the one with data is 21 hours
// back, at 14:00 on the 14th.
std::string ManyRows(int count, int emptyNewest)
{
    std::string rows;
    for (int back = 0; back < count; ++back)
        rows += back < emptyNewest ? EmptyRow(Hour(back)) : Row(Hour(back), "9.5");
    return rows;
}

struct StationCase {
    const char* what;
    std::string body;
    Expected expected;
};

// The values come from the newest row that has both a temperature and a humidity. Whole degrees
// agree with floor(x + 0.5): 20.5 gives 21, -3.5 gives -3, and -0.4 gives 0 without a minus sign.
// Fields never filled read N/A, except the hour and the whole temperature, which are empty. The
// station's name needs the header to confirm it, so rows without a header leave the location at
// N/A. The cut cases lose the row's line end, so the splitter never passes that row on, however
// much of it arrived.
const StationCase kCases[] = {
    { "newest row full", kTitles + Row(Hour(0)) + Row(Hour(1), "20.1"),
        { true, false, true, kStation, kTime, "15/12/2026 11:00", "21.4", "21", "78.0", "12",
            "SO" } },
    { "newest row empty: the hour before", kTitles + EmptyRow(Hour(0)) + Row(Hour(1), "20.5"),
        { true, false, true, kStation, kTime, "15/12/2026 10:00", "20.5", "21", "78.0", "12",
            "SO" } },
    { "22 rows, only the oldest with data", kTitles + ManyRows(22, 21),
        { true, false, true, kStation, kTime, "14/12/2026 14:00", "9.5", "10", "78.0", "12",
            "SO" } },
    { "22 rows, all with data", kTitles + ManyRows(22, 0),
        { true, false, true, kStation, kTime, "15/12/2026 11:00", "9.5", "10", "78.0", "12",
            "SO" } },
    { "humidity of files before 2020", kTitles + Row(Hour(0), "21.4", "74"),
        { true, false, true, kStation, kTime, "15/12/2026 11:00", "21.4", "21", "74", "12",
            "SO" } },
    { "every row empty", kTitles + EmptyRow(Hour(0)) + EmptyRow(Hour(1)),
        { true, false, false, kStation, kTime, "", "N/A", "", "N/A", "N/A", "N/A" } },
    { "header and no rows", kTitles,
        { true, false, false, kStation, kTime, "", "N/A", "", "N/A", "N/A", "N/A" } },
    { "temperature not a number, humidity missing: passed over",
        kTitles + Row(Hour(0), "N/A") + Row(Hour(1), "7.0", "") + Row(Hour(2), "6.4"),
        { true, false, true, kStation, kTime, "15/12/2026 09:00", "6.4", "6", "78.0", "12",
            "SO" } },
    { "negative temperatures", kTitles + Row(Hour(0), "-0.4"),
        { true, false, true, kStation, kTime, "15/12/2026 11:00", "-0.4", "0", "78.0", "12",
            "SO" } },
    { "a half below zero rounds up", kTitles + Row(Hour(0), "-3.5"),
        { true, false, true, kStation, kTime, "15/12/2026 11:00", "-3.5", "-3", "78.0", "12",
            "SO" } },
    { "control character kept as written: the export blanks it",
        kTitles + Row(Hour(0), "21.4", "78.0", "S\tO"),
        { true, false, true, kStation, kTime, "15/12/2026 11:00", "21.4", "21", "78.0", "12",
            "S\tO" } },
    { "UTF-8 with a byte-order mark",
        "\xEF\xBB\xBF\"Almer\xC3\xAD"
        "a, Aeropuerto\"\r\n"
            + kUpdated + kHeader + Row(Hour(0)),
        { true, false, true, kStation, kTime, "15/12/2026 11:00", "21.4", "21", "78.0", "12",
            "SO" } },
    { "cut inside the newest row", kTitles + WithoutLast(Row(Hour(0)), 40),
        { true, false, false, kStation, kTime, "", "N/A", "", "N/A", "N/A", "N/A" } },
    { "cut inside the humidity of the only full row",
        kTitles + EmptyRow(Hour(0)) + WithoutLast(Row(Hour(1), "20.5", "78.0"), 4),
        { true, false, false, kStation, kTime, "", "N/A", "", "N/A", "N/A", "N/A" } },
    { "cut before the header", kName + "Actualizado: 15/12",
        { false, false, false, "N/A", "N/A", "", "N/A", "", "N/A", "N/A", "N/A" } },
    { "a web page",
        "<!DOCTYPE html>\r\n<html><head><title>Error</title></head>\r\n"
        "<body>\"Fecha y hora oficial\"</body></html>\r\n",
        { false, true, false, "N/A", "N/A", "", "N/A", "", "N/A", "N/A", "N/A" } },
    { "rows without a header", kName + kUpdated + Row(Hour(0)),
        { false, false, false, "N/A", kTime, "", "N/A", "", "N/A", "N/A", "N/A" } },
    { "header without the name line", kUpdated + kHeader + Row(Hour(0)),
        { true, false, true, "N/A", kTime, "15/12/2026 11:00", "21.4", "21", "78.0", "12", "SO" } },
    { "empty body", "", { false, false, false, "N/A", "N/A", "", "N/A", "", "N/A", "N/A", "N/A" } },
};

} // namespace

TEST(StationFileParser, Layouts)
{
    for (const StationCase& c : kCases) {
        // The checks do not end the loop on a failure, so the trace is what tells which layout a
        // message belongs to.
        SCOPED_TRACE(c.what);
        ExpectResult(c.expected, Parse(c.body));
    }
}

// Follows the return value of Feed: true asks for more lines, false says that nothing further is
// needed. Having the values is not enough to stop, because the low and high of the newest date
// need the rest of that date's rows.
TEST(StationFileParser, StopsOnceTheValuesAndTheNewestDateAreRead)
{
    Observation observation;
    StationFileParser parser(observation);
    for (const char* line :
        { "\"Madrid, Retiro\"", "Actualizado: 15/12/2026 11:00 hora oficial", "" })
        EXPECT_TRUE(parser.Feed(line));
    std::string header = kHeader;
    // Takes off the CR LF, since the parser is given bare lines here and no splitter runs before
    // it.
    header.resize(header.size() - 2);
    EXPECT_TRUE(parser.Feed(DecodeAgencyLine(header)));
    // An empty row gives no values but still fixes 15/12/2026 as the newest date.
    EXPECT_TRUE(parser.Feed("\"15/12/2026 11:00\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
    // The values are in, the newest date's rows go on.
    EXPECT_TRUE(parser.Feed(
        "\"15/12/2026 10:00\",\"5.2\",\"3\",\"N\",\"9\",\"N\",\"0.0\",\"942.7\",\"0.1\",\"91.0\""));
    // This row comes after the values were taken, so it may change the day's low, 4.8, but not the
    // precipitation, which stays 0.0 and not 0.2.
    EXPECT_TRUE(parser.Feed(
        "\"15/12/2026 09:00\",\"4.8\",\"2\",\"N\",\"7\",\"N\",\"0.2\",\"942.6\",\"0.0\",\"93.0\""));
    // The first row of another date ends the reading, and its 1.0 must not become the low.
    EXPECT_FALSE(parser.Feed(
        "\"14/12/2026 23:00\",\"1.0\",\"2\",\"N\",\"7\",\"N\",\"0.2\",\"942.6\",\"0.0\",\"93.0\""));
    // Once finished, the parser keeps refusing lines and leaves the observation alone: the update
    // time checked next is still that of the 15th.
    EXPECT_FALSE(parser.Feed("Actualizado: 16/12/2026 11:00 hora oficial"));
    EXPECT_EQ("15/12/2026 11:00", observation.observationTime);
    EXPECT_EQ("Madrid, Retiro", observation.location);
    EXPECT_EQ("5.2", observation.temperatureDecimals);
    EXPECT_EQ("91.0", observation.humidity);
    EXPECT_EQ("0.0", observation.precipitation);
    EXPECT_EQ("4.8", observation.observedMin);
    // The row's hour as an absolute time.
    EXPECT_EQ(ParseOpenDataTime("2026-12-15T09:00:00"),
        ParseOfficialTime(observation.observationHour, "mad"));
}

namespace {

// A row with the given hour, temperature, gust and precipitation.
std::string DayRow(const std::string& hour, const std::string& temperature,
    const std::string& gust = "20", const std::string& precipitation = "0.0")
{
    // A row without a gust has no gust direction either, so both fields are emptied together.
    return "\"" + hour + "\",\"" + temperature + "\",\"12\",\"SO\",\"" + gust + "\",\""
        + (gust.empty() ? "" : "SO") + "\",\"" + precipitation
        + "\",\"942.7\",\"-0.2\",\"78.0\"\r\n";
}

} // namespace

// Values come from one row, while the high and low come from all rows of the newest date that have
// a temperature. Past midnight the 9.9 and -5.0 of the 14th are left out, giving 4.0 at 00:00 and
// 2.0 at 01:00. Rows go back in time, so on equal values the later-read row wins: 8.0 at 11:00 and
// 10:00 gives 10:00. In the last case the values come from the 14th, but the newest date has no
// temperature, so high and low stay empty.
TEST(StationFileParser, RestOfTheRowAndTheDaysHighAndLow)
{
    const struct {
        const char* what;
        std::string rows;
        const char* gust;
        const char* precipitation;
        const char* max;
        const char* maxTime;
        const char* min;
        const char* minTime;
    } cases[] = {
        { "one row", DayRow("15/12/2026 11:00", "21.4"), "20", "0.0", "21.4", "11:00", "21.4",
            "11:00" },
        { "empty gust and precipitation", DayRow("15/12/2026 11:00", "21.4", "", ""), "", "",
            "21.4", "11:00", "21.4", "11:00" },
        { "the gust of the row whose temperature is used",
            DayRow("15/12/2026 11:00", "", "40", "3.0") + DayRow("15/12/2026 10:00", "6.0", "22"),
            "22", "0.0", "6.0", "10:00", "6.0", "10:00" },
        { "past midnight: only the newest date",
            DayRow("15/12/2026 02:00", "3.1") + DayRow("15/12/2026 01:00", "2.0")
                + DayRow("15/12/2026 00:00", "4.0") + DayRow("14/12/2026 23:00", "9.9")
                + DayRow("14/12/2026 22:00", "-5.0"),
            "20", "0.0", "4.0", "00:00", "2.0", "01:00" },
        { "equal highs and lows: the earliest time",
            DayRow("15/12/2026 11:00", "8.0") + DayRow("15/12/2026 10:00", "8.0")
                + DayRow("15/12/2026 09:00", "-2.5") + DayRow("15/12/2026 08:00", "-2.5")
                + DayRow("15/12/2026 07:00", "3.0"),
            "20", "0.0", "8.0", "10:00", "-2.5", "08:00" },
        { "rows without a temperature left out",
            EmptyRow("15/12/2026 12:00") + DayRow("15/12/2026 11:00", "N/A")
                + DayRow("15/12/2026 10:00", "7.5") + DayRow("15/12/2026 09:00", "")
                + DayRow("15/12/2026 08:00", "7.1"),
            "20", "0.0", "7.5", "10:00", "7.1", "08:00" },
        { "the newest date without a temperature: none",
            EmptyRow("15/12/2026 00:00") + DayRow("14/12/2026 23:00", "7.0"), "20", "0.0", "", "",
            "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result result = Parse(kTitles + c.rows);
        const Observation& obs = result.observation;
        EXPECT_TRUE(result.tookValues);
        EXPECT_EQ(wxString(c.gust), obs.gust);
        // Mirrors DayRow, which writes SO as the direction when there is a gust and nothing when
        // there is none.
        EXPECT_EQ(wxString(c.gust).empty() ? "" : "SO", obs.gustDirection);
        EXPECT_EQ(wxString(c.precipitation), obs.precipitation);
        EXPECT_EQ("942.7", obs.pressure);
        EXPECT_EQ("-0.2", obs.pressureTrend);
        EXPECT_EQ(wxString(c.max), obs.observedMax);
        EXPECT_EQ(wxString(c.maxTime), obs.observedMaxTime);
        EXPECT_EQ(wxString(c.min), obs.observedMin);
        EXPECT_EQ(wxString(c.minTime), obs.observedMinTime);
    }
}

TEST(StationFileParser, DecimalCommaLocale)
{
    ScopedNumericLocale spanish("es_ES");
    // Stops the test here if the locale is not installed; going on would report wrong separators
    // in place of the real cause.
    ASSERT_TRUE(spanish.IsOk()) << "Spanish locale is missing; run scripts/setup-debian.sh --test";

    struct Case {
        const char* temperature;
        const char* humidity;
        const char* decimals;
        const char* whole;
        const char* localHumidity;
    };
    // The input has a decimal point while the locale expects a comma, so a number read by the
    // locale's rules would end at the point: 12.5 would count as 12 and give 12, not 13. Halves go
    // up here too, with -12.5 giving -12 and a humidity of 9.5 giving 10.
    const Case cases[] = {
        // Humidity goes out as a whole percent, as the region file writes it.
        { "21.4", "78.0", "21,4", "21", "78" },
        { "-0.4", "74", "-0,4", "0", "74" },
        { "12.5", "100.0", "12,5", "13", "100" },
        { "-12.5", "9.5", "-12,5", "-12", "10" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        const Observation obs
            = Parse(kTitles + Row(Hour(0), c.temperature, c.humidity)).observation;
        // The agency's text is kept; the separator comes on the way out.
        EXPECT_EQ(wxString(c.temperature), obs.temperatureDecimals);
        EXPECT_EQ(wxString(c.humidity), obs.humidity);
        // TemperatureText() and HumidityText() apply the locale when called; the stored fields
        // checked above them keep the point.
        EXPECT_EQ(wxString(c.decimals), obs.TemperatureText());
        EXPECT_EQ(wxString(c.whole), obs.temperature);
        EXPECT_EQ(wxString(c.localHumidity), obs.HumidityText());
    }
}
