/*
 * Fetches a station's CSV through StationFileSource from a TestServer and compares the observation
 * and failure reason with what the served rows should give. Every body starts with kTitles or
 * replaces it on purpose, and Row, EmptyRow and Rows supply the lines below it. The parameterised
 * suite covers the choice of row, bodies that are no station file and failed transfers. The next
 * test fixes the clock and collects the notes, to check rows ahead of time and refused values. The
 * last one checks which settings are needed, with no server running.
 */
#include "weather/source/StationFileSource.h"

#include "support/ScopedNumericLocale.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The station's file as the agency serves it: ISO-8859-1, CR LF, newest first.
const std::string kTitles
    = "\"Madrid, Retiro\"\r\n"
      "Actualizado: 15/12/2026 11:00 hora oficial\r\n\r\n"
      "\"Fecha y hora oficial\",\"Temperatura (\xBA"
      "C)\",\"Velocidad del viento (km/h)\",\"Direcci\xF3n del viento\",\"Racha (km/h)\","
      "\"Direcci\xF3n de racha\",\"Precipitaci\xF3n (mm)\",\"Presi\xF3n (hPa)\","
      "\"Tendencia (hPa)\",\"Humedad (%)\"\r\n";

// Both arguments go into the quoted fields as they are, so a case can pass text that is no number,
// such as "0x10". The fields follow the column order of kTitles: temperature second, humidity
// last.
std::string Row(int hour, const std::string& temperature, const std::string& humidity = "74")
{
    return "\"" + std::string(wxString::Format("15/12/2026 %02d:00", hour).utf8_str()) + "\",\""
        + temperature + "\",\"12\",\"SO\",\"20\",\"SO\",\"0.0\",\"942.7\",\"-0.2\",\"" + humidity
        + "\"\r\n";
}

// Keeps the date and leaves all the other fields empty, so the row can only be passed over for its
// lack of values, not for a missing hour.
std::string EmptyRow(int hour)
{
    return "\"" + std::string(wxString::Format("15/12/2026 %02d:00", hour).utf8_str())
        + "\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
}

// Counts down from 23:00, so the first row is the newest, as in the served file. The count must
// not exceed 24, or the hour would go below zero.
std::string Rows(int count)
{
    std::string rows;
    // The decimals repeat after ten rows: i=0 gives 23:00 with 10.5, i=9 gives 14:00 with 19.5 and
    // i=10 gives 13:00 with 10.5 again.
    for (int i = 0; i < count; ++i)
        rows += Row(23 - i, "1" + std::to_string(i % 10) + ".5");
    return rows;
}

struct StationCase {
    const char* name;
    std::string mode; // the server's answer (route of the station form)
    std::string body;
    FailureReason reason;
    const char* temperature; // with decimals, "N/A" when none
    const char* humidity;
    const char* hour;
};

void PrintTo(const StationCase& c, std::ostream* os)
{
    *os << c.name;
}

// Built from kTitles, which must stay defined above this table because globals of one file are
// initialised in order. In CutFile the 20 bytes after the titles are exactly "15/12/2026 11:00","
// with its opening quote, so the cut falls just before the temperature's first digit.
const StationCase kStationCases[] = {
    { "Newest", "ok", kTitles + Row(11, "8.3") + Row(10, "7.9"), FailureReason::None, "8.3", "74",
        "15/12/2026 11:00" },
    { "EmptyNewestRow", "ok", kTitles + EmptyRow(11) + Row(10, "7.9", "78.0"), FailureReason::None,
        "7.9", "78.0", "15/12/2026 10:00" },
    { "TwentyTwoRows", "ok", kTitles + Rows(22), FailureReason::None, "10.5", "74",
        "15/12/2026 23:00" },
    { "NoRowWithValues", "ok", kTitles + EmptyRow(11), FailureReason::NoValues, "N/A", "N/A", "" },
    { "HtmlInsteadOfCsv", "ok", "<!DOCTYPE html>\r\n<html><body>Error</body></html>\r\n",
        FailureReason::NotAgencyData, "N/A", "N/A", "" },
    // Cut in the newest row: the row never counts, the reason is the cut.
    { "CutFile", "close-at-" + std::to_string(kTitles.size() + 20),
        kTitles + Row(11, "8.3") + Row(10, "7.9"), FailureReason::ConnectionFailed, "N/A", "N/A",
        "" },
    { "NotFound", "status-404", "", FailureReason::HttpStatus, "N/A", "N/A", "" },
};

class StationFile : public ::testing::TestWithParam<StationCase> { };

TEST_P(StationFile, GivesTheNewestRowWithValues)
{
    const StationCase& c = GetParam();
    ScopedNumericLocale c_locale("C");
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    // The body is set even for the failing routes, so CutFile has a real file to cut.
    ASSERT_TRUE(server.SetBodyFor("station", c.body));
    if (c.mode != "ok") {
        ASSERT_TRUE(server.Route("station", c.mode));
    }

    SourceRequest request;
    request.settings.region = "mad";
    request.settings.stationId = "3195";
    request.server.url = server.Url();
    request.timeout = 10s;
    const SourceResult result = StationFileSource().Fetch(request);

    EXPECT_EQ(c.reason, result.status.reason);
    EXPECT_EQ(wxString(c.temperature), result.observation.temperatureDecimals);
    EXPECT_EQ(wxString(c.humidity), result.observation.humidity);
    EXPECT_EQ(wxString(c.hour), result.observation.observationHour);
    // A failed fetch promises no place, source or time, so these are checked on success only. The
    // location comes from the file's first line, without its quotes.
    if (c.reason == FailureReason::None) {
        EXPECT_EQ("Madrid, Retiro", result.observation.location);
        EXPECT_EQ("station", result.observation.source);
        EXPECT_NE(0, result.observation.observedAt);
    }
    // One request exactly, on failure too: neither the 404 nor the cut transfer is tried again. It
    // is an assertion because the next check reads element 0.
    ASSERT_EQ(1u, server.RequestLines().size());
    // The station code goes in twice, in the file name and as l, and the region goes in as k.
    EXPECT_EQ("GET /es/eltiempo/observacion/ultimosdatos_3195_datos-horarios.csv"
              "?k=mad&l=3195&datos=det&w=0&f=temperatura&x=h24 HTTP/1.0",
        server.RequestLines()[0]);
}

// The empty first argument leaves the suite without a prefix. GoogleTest builds test names from
// the case names, so these must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(, StationFile, ::testing::ValuesIn(kStationCases),
    [](const ::testing::TestParamInfo<StationCase>& info) { return info.param.name; });

// A row dated ahead of the clock is passed over, for the values and the
// day's high alike; a value no weather gives reads N/A with a note, and
// without a temperature the file gives none.
TEST(StationFileSource, RowsFromTheFutureAndValuesBeyondTheWeatherAreRefused)
{
    ScopedNumericLocale c_locale("C");
    const std::time_t noon = 1797332400; // 15 December 2026, 12:00 in Madrid (11:00 UTC)
    // With the clock at 12:00, the 13:00 row with 30.0 counts neither as the reading nor as the
    // high, while the 12:00 row is not ahead and counts. In the last case the newest row still
    // gives humidity 74 though its temperature is refused, and the high of 7.9 comes from the
    // older row.
    const struct {
        const char* what;
        std::string rows;
        FailureReason reason;
        const char* temperature;
        const char* humidity;
        const char* observedMax;
        std::vector<std::string> notes;
    } cases[] = {
        { "an hour ahead", Row(13, "30.0") + Row(12, "8.3") + Row(11, "7.9"), FailureReason::None,
            "8.3", "74", "8.3", {} },
        { "humidity 1000, an older high of 999", Row(12, "8.3", "1000") + Row(11, "999"),
            FailureReason::None, "8.3", "N/A", "8.3",
            { "station file value beyond the weather's range, read as N/A: humidity=1000" } },
        { "temperature 0x10", Row(12, "0x10") + Row(11, "7.9"), FailureReason::NoValues, "N/A",
            "74", "7.9",
            { "station file value beyond the weather's range, read as N/A: temperature=0x10" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case, so no body or request is carried over from the one before.
        TestServer server;
        ASSERT_TRUE(server.IsRunning());
        ASSERT_TRUE(server.SetBodyFor("station", kTitles + c.rows));
        SourceRequest request;
        request.settings.region = "mad";
        request.settings.stationId = "3195";
        request.server.url = server.Url();
        request.timeout = 10s;
        request.now = [noon] { return noon; };
        std::vector<std::string> notes;
        // Other notes may arrive during a fetch, so only those on refused values are kept. The
        // comparison below is exact: the older row's 999 is dropped from the high without a note
        // of its own.
        request.note = [&notes](const wxString& line) {
            if (line.Contains("value beyond"))
                notes.push_back(line.utf8_string());
        };
        const SourceResult result = StationFileSource().Fetch(request);
        EXPECT_EQ(c.reason, result.status.reason);
        EXPECT_EQ(wxString(c.temperature), result.observation.temperatureDecimals);
        EXPECT_EQ(wxString(c.humidity), result.observation.humidity);
        EXPECT_EQ(wxString(c.observedMax), result.observation.observedMax);
        EXPECT_EQ(c.notes, notes);
    }
}

TEST(StationFileSource, NeedsARegionAndAStationCode)
{
    StationFileSource source;
    Settings settings;
    settings.region = "mad";
    EXPECT_FALSE(source.IsConfigured(settings));
    settings.stationId = "3195";
    EXPECT_TRUE(source.IsConfigured(settings)); // no station name needed
    SourceRequest request;
    // This time the station code is set and the region is not; Fetch must answer with a reason of
    // its own even when nobody asked IsConfigured first.
    request.settings.stationId = "3195";
    EXPECT_EQ(FailureReason::NoStation, source.Fetch(request).status.reason);
}

} // namespace
