/*
 * These tests run whole update rounds against a local test server and check what becomes of the
 * weather forecast in each. The fixture fills one UpdateRequest, All() copies it into a
 * RoundRequest for the configured station numbers, and RunUpdateRound turns that into outcomes.
 * These are compared with the server's request log, the log lines and the status text. The request
 * points at a ForecastDownloads object, so giving it another one decides whether a round starts
 * from an existing cache folder or a new one.
 */
#include "weather/cycle/UpdateRound.h"

#include "weather/source/ForecastDownload.h"
#include "weather/source/ForecastReader.h"
#include "weather/state/SourceMemory.h"
#include "weather/words/ForecastText.h"
#include "weather/words/UpdateOutcomeText.h"

#include "support/SampleData.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"
#include "weather/words/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace std::chrono_literals;

const std::string kRegionCsv = kMadridTwoStationsCsv;

// A forecast in the agency's layout whose first day is `first`.
std::string ForecastFile(const wxString& first)
{
    // The file needs two consecutive days, because the tests read today and tomorrow separately:
    // 12 is the first day's maximum and 14 the second's.
    const wxString second = NextDate(first);
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<root>"
           "<elaborado>2026-12-17T08:00:00</elaborado><nombre>Madrid</nombre>"
           "<provincia>Madrid</provincia><prediccion>"
           "<dia fecha=\""
        + first.utf8_string()
        + "\"><prob_precipitacion periodo=\"00-24\">20</prob_precipitacion>"
          "<estado_cielo periodo=\"00-24\" descripcion=\"Nuboso\">14</estado_cielo>"
          "<temperatura><maxima>12</maxima><minima>3</minima></temperatura></dia>"
          "<dia fecha=\""
        + second.utf8_string()
        + "\"><estado_cielo descripcion=\"Despejado\">11</estado_cielo>"
          "<temperatura><maxima>14</maxima><minima>2</minima></temperatura></dia>"
          "</prediccion></root>\r\n";
}

// The region is fixed to "mad", so every extra station built here reads the same region file; the
// fields not set here keep their defaults.
ExtraStation Extra(
    int number, const wxString& station, const wxString& municipality, const wxString& file)
{
    ExtraStation extra;
    extra.number = number;
    extra.region = "mad";
    extra.station = station;
    extra.municipality = municipality;
    extra.exportFile = file;
    return extra;
}

// Three stations of the Madrid region file: 1 and 2 in one municipality,
// 3 without one.
class UpdateForecastTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no round runs against a
    // server that is not ready.
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        ASSERT_TRUE(server.SetBody(kRegionCsv));
        // The first day is computed from the current time for this municipality, since a forecast
        // for past days is refused as stale.
        ASSERT_TRUE(server.SetBodyFor(
            "forecast", ForecastFile(MunicipalityDate("28079", std::time(nullptr)))));
        // Twenty minutes of freshness lets a second round shortly afterwards use the cached
        // forecast without a new request.
        ASSERT_TRUE(server.SetHeadersFor("forecast", "Cache-Control: max-age=1200"));
        Settings& settings = common.settings;
        settings.region = "mad";
        settings.station = "Madrid, Retiro";
        settings.municipality = "28079";
        settings.exportFile = folder.File("one.ini");
        settings.stations.push_back(Extra(2, "Somosierra", "28079", folder.File("two.ini")));
        // Station 3 has the same name as station 2 and lacks only the municipality, so nothing
        // else can explain its missing forecast.
        settings.stations.push_back(Extra(3, "Somosierra", "", folder.File("three.ini")));
        common.server.url = server.Url();
        common.timeout = 10s;
        common.renderPage = false;
        common.sourceMemory = &memory;
        common.forecasts = &downloads;
    }

    // The request holds a copy of common: changes to common must come before this call, and
    // changes to the result leave the fixture alone. The copied pointers still lead to the same
    // memory and downloads.
    RoundRequest All() const
    {
        RoundRequest request;
        request.common = common;
        request.stations = common.settings.StationNumbers();
        return request;
    }

    TestServer server;
    // It must be declared before memory and downloads, whose initializers call folder.File();
    // members are built in declaration order.
    ScratchFolder folder;
    SourceMemory memory { folder.File("sources.state") };
    ForecastDownloads downloads { ForecastCache(folder.File("state")) };
    UpdateRequest common;
};

} // namespace

TEST_F(UpdateForecastTest, StationsOfOneMunicipalityShareOneDownload)
{
    const UpdateRound round = RunUpdateRound(All());
    ASSERT_EQ(3u, round.stations.size());
    for (const int number : { 1, 2 }) {
        const StationForecast& forecast = round.Station(number)->forecast;
        ASSERT_TRUE(forecast.Available()) << number;
        EXPECT_EQ("Madrid", forecast.place);
        EXPECT_EQ(12, forecast.today->maxTemperature);
        ASSERT_TRUE(forecast.tomorrow);
        EXPECT_EQ("Despejado", forecast.tomorrow->skyDescription);
    }
    EXPECT_TRUE(round.Station(3)->forecast.municipality.empty());
    EXPECT_FALSE(round.Station(3)->forecast.Available());
    const std::vector<std::string> requests = server.RequestLines();
    // Stations 1 and 2 both need municipality 28079, yet the server may see its file requested
    // just once.
    EXPECT_EQ(1u, CountContaining(requests, "/xml/municipios/localidad_28079.xml"));

    // The log tells each station's forecast, and none for station 3.
    std::vector<std::string> lines;
    for (const wxString& line : RoundLogLines(round))
        lines.push_back(line.utf8_string());
    EXPECT_EQ(2u, CountContaining(lines, " forecast ok municipality=28079 place=\"Madrid\""));
    // Both stations log a forecast, but the one download is logged once, under station 1.
    EXPECT_EQ(1u, CountContaining(lines, "from=server station=1"));
    EXPECT_EQ(0u, CountContaining(lines, "station=3 forecast"));

    // The next round, sharing the cache folder, asks nothing while fresh.
    ForecastDownloads next { ForecastCache(folder.File("state")) };
    RoundRequest again = All();
    // A new object on the same folder can know the first round's forecast only from the files
    // there, which is what "kept" confirms.
    again.common.forecasts = &next;
    const UpdateRound second = RunUpdateRound(again);
    EXPECT_EQ("kept", ForecastOriginToken(second.Station(1)->forecast));
    // The server was not reset, so this count covers both rounds: still one request in total.
    EXPECT_EQ(1u, CountContaining(server.RequestLines(), "/xml/municipios/"));
}

// A forecast that fails changes nothing else: the observation is exported
// as before, the update's state is its own, and the status says why.
TEST_F(UpdateForecastTest, FailedForecastChangesNothingElse)
{
    for (const char* mode : { "status-503", "close-at-100" }) {
        SCOPED_TRACE(mode);
        // Each mode gets its own cache folder, so no forecast stored earlier can stand in for the
        // failed download.
        ForecastDownloads fresh { ForecastCache(folder.File(mode)) };
        RoundRequest request = All();
        request.common.forecasts = &fresh;
        ASSERT_TRUE(server.Route("forecast", mode));
        const UpdateRound round = RunUpdateRound(request);
        const UpdateOutcome& one = *round.Station(1);
        EXPECT_EQ(UpdateState::Ok, one.state);
        EXPECT_EQ(ExportResult::Written, one.exportOutcome.result);
        EXPECT_FALSE(one.forecast.Available());
        EXPECT_NE(FailureReason::None, one.forecast.reason);
        EXPECT_NE(wxString::npos, OutcomeStatusText(one, TextFor::Runner).find("no forecast"));
        std::vector<std::string> lines;
        for (const wxString& line : RoundLogLines(round))
            lines.push_back(line.utf8_string());
        // Stations 1 and 2 each log the failure; station 3 has no municipality and adds no such
        // line.
        EXPECT_EQ(2u, CountContaining(lines, " forecast none reason="));
    }
}

TEST_F(UpdateForecastTest, StaleForecastIsLeftOut)
{
    // This replaces the body set in SetUp. The days become 2020-01-01 and 2020-01-02, both past,
    // so the download itself works and only the dates rule the forecast out.
    ASSERT_TRUE(server.SetBodyFor("forecast", ForecastFile("2020-01-01")));
    const UpdateRound round = RunUpdateRound(All());
    const StationForecast& forecast = round.Station(1)->forecast;
    EXPECT_FALSE(forecast.Available());
    EXPECT_EQ(FailureReason::Stale, forecast.reason);
    // A stale forecast does not lower the station's own state, which follows the observation.
    EXPECT_EQ(UpdateState::Ok, round.Station(1)->state);
    EXPECT_NE(wxString::npos,
        ForecastLogLine(*round.Station(1)).find("forecast none reason=stale municipality=28079"));
}
