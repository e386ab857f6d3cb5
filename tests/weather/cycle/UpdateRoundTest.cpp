/*
 * These tests cover update rounds over several stations and the cycle that decides which stations
 * come next. The round tests use a local server and compare outcomes, requests and written files.
 * The cycle tests mostly build an UpdateRound by hand and pass in the times, so nothing has to
 * wait. The order is the same throughout: the cycle supplies a request, the round runs, and Finish
 * records its outcomes. DueStations, Latest and the next RequestFor then work from that record.
 */
#include "weather/cycle/UpdateCycle.h"
#include "weather/cycle/UpdateRound.h"

#include "weather/state/SourceMemory.h"

#include "support/SampleData.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <algorithm>
#include <string>

namespace {

using namespace std::chrono_literals;

// One region file of two stations, in the agency's encoding.
const std::string kRegionCsv = kMadridTwoStationsCsv;

// One station's own file, newest row first.
const std::string kStationFile
    = "\"Navacerrada, Puerto\"\r\n"
      "Actualizado: 25/05/2024 15:00 hora oficial\r\n"
      "\r\n"
      "\"Fecha y hora oficial\",\"Temperatura (\xBA"
      "C)\",\"Velocidad del viento (km/h)\","
      "\"Direcci\xF3n del viento\",\"Racha (km/h)\",\"Direcci\xF3n de racha\",\"Precipitaci\xF3n "
      "(mm)\","
      "\"Presi\xF3n (hPa)\",\"Tendencia (hPa)\",\"Humedad (%)\"\r\n"
      "\"25/05/2024 "
      "14:00\",\"5.2\",\"12\",\"NO\",\"20\",\"NO\",\"0.0\",\"842.7\",\"-0.2\",\"91\"\r\n";

// Source and station code keep their defaults; a caller wanting a station's own file sets them
// afterwards.
ExtraStation Extra(
    int number, const wxString& region, const wxString& station, const wxString& file)
{
    ExtraStation extra;
    extra.number = number;
    extra.region = region;
    extra.station = station;
    extra.exportFile = file;
    return extra;
}

// Three stations against the loopback server, their files in a scratch
// folder: station 1 and station 2 read the Madrid region file, station 3
// its own file.
class UpdateRoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        // SetBody supplies the region file, while SetBodyFor gives the "station" route a different
        // body, so one server can play both sources.
        ASSERT_TRUE(server.SetBody(kRegionCsv));
        ASSERT_TRUE(server.SetBodyFor("station", kStationFile));
        Settings& settings = common.settings;
        settings.region = "mad";
        settings.station = "Madrid, Retiro";
        settings.exportFile = folder.File("one.ini");
        settings.stations.push_back(Extra(2, "mad", "Somosierra", folder.File("two.ini")));
        ExtraStation own = Extra(3, "mad", "", folder.File("three.ini"));
        // With source "station" and a code, this station is read from its own file although its
        // region is also "mad".
        own.source = "station";
        own.stationId = "3195";
        settings.stations.push_back(own);
        common.server.url = server.Url();
        common.timeout = 10s;
        common.renderPage = false;
        common.sourceMemory = &memory;
    }

    // This copies common as it stands, so a test must finish changing settings before it calls
    // All().
    RoundRequest All() const
    {
        RoundRequest request;
        request.common = common;
        request.stations = common.settings.StationNumbers();
        return request;
    }

    TestServer server;
    // It is declared before memory because memory's initializer asks it for a path.
    ScratchFolder folder;
    SourceMemory memory { folder.File("sources.state") };
    UpdateRequest common;
};

TEST_F(UpdateRoundTest, StationsOfOneRegionShareOneDownloadBesideAStationFile)
{
    const UpdateRound round = RunUpdateRound(All());

    ASSERT_EQ(3u, round.stations.size());
    for (const UpdateOutcome& outcome : round.stations) {
        EXPECT_EQ(UpdateState::Ok, outcome.state) << outcome.stationNumber;
        EXPECT_EQ(ExportResult::Written, outcome.exportOutcome.result) << outcome.stationNumber;
    }
    EXPECT_EQ("region", round.Station(2)->source);
    EXPECT_EQ("station", round.Station(3)->source);
    // Station 3 is chosen by its code alone: it goes by the name its file gives.
    EXPECT_EQ("Navacerrada, Puerto", round.Station(3)->station);
    EXPECT_EQ("Navacerrada, Puerto", memory.StationName("3195"));
    const std::vector<std::string> requests = server.RequestLines();
    // Three stations cost two requests: one region file for stations 1 and 2, and one station file
    // for station 3.
    EXPECT_EQ(2u, requests.size());
    EXPECT_EQ(1u, CountContaining(requests, "/ultimosdatos.csv?k=mad"));
    EXPECT_EQ(1u, CountContaining(requests, "ultimosdatos_3195_"));

    // Each station's own eleven lines in its own file.
    EXPECT_NE(
        std::string::npos, ReadBytes(folder.File("one.ini")).find("location=Madrid, Retiro\r\n"));
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("one.ini")).find("temperature=21\r\n"));
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("two.ini")).find("location=Somosierra\r\n"));
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("two.ini")).find("temperature=10\r\n"));
    // The station file gives 5.2, and this line of the export carries the whole number 5.
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("three.ini")).find("temperature=5\r\n"));
}

TEST_F(UpdateRoundTest, OneFailingStationBlanksOnlyItsOwnFileAndIsRetriedAlone)
{
    // Station 1 lives in the settings themselves, so stations[0] is station 2. The region name
    // ends up in the query as k=status-503, which makes the server fail this download while "mad"
    // still works.
    common.settings.stations[0].region = "status-503"; // its region file answers 503
    common.settings.stations[0].source = "region";
    UpdateCycle cycle(common);
    const UpdateRound first = RunUpdateRound(cycle.RequestFor(cycle.AllStations()));
    // The end time is taken once and handed to Finish, so the retry delay can be checked at exact
    // offsets from it without sleeping.
    const UpdateCycle::Clock::time_point end = UpdateCycle::Clock::now();
    cycle.Finish(first, end);

    EXPECT_EQ(UpdateState::Ok, first.Station(1)->state);
    EXPECT_EQ(UpdateState::Failed, first.Station(2)->state);
    EXPECT_EQ(FailureReason::HttpStatus, first.Station(2)->reason);
    EXPECT_EQ(UpdateState::Ok, first.Station(3)->state);
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("one.ini")).find("temperature=21\r\n"));
    // The failed station's file is still written, with N/A in place of its values.
    EXPECT_NE(
        std::string::npos, ReadBytes(folder.File("two.ini")).find("temperatureDecimals=N/A\r\n"));
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("three.ini")).find("temperature=5\r\n"));

    // The retry delay is 30 seconds: at 29 nothing is due, and at 30 only station 2 is, since the
    // others succeeded and wait for the normal frequency.
    EXPECT_TRUE(cycle.DueStations(end + 29s).empty());
    const std::vector<int> retry = cycle.DueStations(end + 30s);
    EXPECT_EQ(std::vector<int> { 2 }, retry);
    // The reset empties the request log, so the single request counted below belongs to the retry.
    // The region body is then set again.
    ASSERT_TRUE(server.Reset());
    ASSERT_TRUE(server.SetBody(kRegionCsv));
    const UpdateRound again = RunUpdateRound(cycle.RequestFor(retry));
    ASSERT_EQ(1u, again.stations.size());
    const std::vector<std::string> requests = server.RequestLines();
    ASSERT_EQ(1u, requests.size());
    EXPECT_NE(std::string::npos, requests.front().find("k=status-503"));
    // Station 1 was not asked this time, and its file keeps the values from the first round.
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("one.ini")).find("temperature=21\r\n"));
}

// {name@N} takes station N's values; a number no station has stops that
// output alone, as an unknown name does.
TEST_F(UpdateRoundTest, OutputsShowEveryStationAndANumberWithoutAStationIsATemplateError)
{
    // A name without @N means station 1, so this one template mixes values from three stations.
    ASSERT_TRUE(WriteBytes(folder.File("all.tpl"),
        "{location}={temperature};{location@2}={temperature@2};{temperature@3};{spoken@2}\n"));
    ASSERT_TRUE(WriteBytes(folder.File("four.tpl"), "{temperature@4}\n"));
    OutputSettings all;
    all.templateName = folder.File("all.tpl");
    all.file = folder.File("all.txt");
    // With "lf" the output ends in a bare \n, which the exact comparison below relies on.
    all.lineEnd = "lf";
    all.language = 57; // English
    OutputSettings four;
    four.templateName = folder.File("four.tpl");
    four.file = folder.File("four.txt");
    // The order here is the order of round.outputs: index 0 is the good template and index 1 the
    // one naming station 4.
    common.settings.outputs = { all, four };

    const UpdateRound round = RunUpdateRound(All());

    ASSERT_EQ(2u, round.outputs.size());
    EXPECT_EQ(ExportResult::Written, round.outputs[0].file.result) << round.outputs[0].problem;
    EXPECT_EQ("Madrid, Retiro=21;Somosierra=10;5;In Somosierra, ten degrees, eighty-eight per cent "
              "humidity and a north wind at thirty kilometres per hour.\n",
        ReadBytes(folder.File("all.txt")));
    // The problem text quotes the placeholder at fault, and no file is created for that output,
    // while the other one is written as usual.
    EXPECT_TRUE(round.outputs[1].problem.Contains("{temperature@4}")) << round.outputs[1].problem;
    EXPECT_FALSE(wxFileName::FileExists(folder.File("four.txt")));
}

// Nothing configured, nothing written: a station without a station chosen
// leaves its file alone (it may be another settings store's), and with no
// station chosen anywhere the outputs are not written either.
TEST_F(UpdateRoundTest, NoStationChosenWritesNoFile)
{
    ASSERT_TRUE(WriteBytes(folder.File("line.tpl"), "{location}\n"));
    OutputSettings output;
    output.templateName = folder.File("line.tpl");
    output.file = folder.File("line.txt");
    common.settings.outputs = { output };
    const std::string other = "[weather]\r\nlocation=Somewhere else\r\n";
    // The file starts with foreign content, so an unwanted write to it would show as a changed
    // byte.
    ASSERT_TRUE(WriteBytes(folder.File("one.ini"), other));
    const struct {
        const char* name;
        bool secondChosen;
    } cases[] = { { "none anywhere", false }, { "one of two", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one scratch folder. Removing these files first means that a file found
        // after the round was written by that round.
        for (const char* name : { "line.txt", "two.ini" }) {
            if (wxFileName::FileExists(folder.File(name)))
                wxRemoveFile(folder.File(name));
        }
        // Without a region and a station name, station 1 has nothing chosen.
        common.settings.region.clear();
        common.settings.station.clear();
        // This drops station 3 and leaves station 2 as the one extra station, whose name decides
        // between the two cases.
        common.settings.stations.resize(1);
        common.settings.stations[0].station = c.secondChosen ? "Somosierra" : "";
        // The fixture turns page rendering off; it is needed here because the page text is checked
        // below.
        common.renderPage = true;

        const UpdateRound round = RunUpdateRound(All());

        ASSERT_EQ(2u, round.stations.size());
        EXPECT_EQ(FailureReason::NoStation, round.Station(1)->reason);
        // An unchosen station's export counts as disabled, not as written.
        EXPECT_EQ(ExportResult::Disabled, round.Station(1)->exportOutcome.result);
        EXPECT_EQ(other, ReadBytes(folder.File("one.ini")));
        EXPECT_EQ(c.secondChosen, wxFileName::FileExists(folder.File("two.ini")));
        EXPECT_EQ(c.secondChosen, wxFileName::FileExists(folder.File("line.txt")));
        // With no station chosen anywhere the outputs are skipped and leave no entry; one chosen
        // station is enough for the single output to run.
        EXPECT_EQ(c.secondChosen ? 1u : 0u, round.outputs.size());
        // The window's page says what to do, not N/A everywhere.
        const wxString page = round.Station(1)->page;
        EXPECT_TRUE(page.Contains("No station chosen (File &gt; Options)")) << page;
        EXPECT_FALSE(page.Contains("N/A")) << page;
    }
}

// When only some stations are asked, the outputs still show the others'
// last values.
TEST_F(UpdateRoundTest, ARetryOfOneStationKeepsTheOthersInTheOutputs)
{
    ASSERT_TRUE(WriteBytes(folder.File("t.tpl"), "{temperature};{temperature@2};{temperature@3}"));
    OutputSettings output;
    output.templateName = folder.File("t.tpl");
    output.file = folder.File("t.txt");
    common.settings.outputs = { output };
    UpdateCycle cycle(common);
    // Finish must come before the next RequestFor: it stores the outcomes of stations 1 and 3,
    // from which the later request can fill their values.
    cycle.Finish(RunUpdateRound(cycle.RequestFor(cycle.AllStations())), UpdateCycle::Clock::now());

    RunUpdateRound(cycle.RequestFor({ 2 }));
    // Station 2 alone was asked, yet the template still shows 21 and 5 for the other two.
    EXPECT_EQ("21;10;5", ReadBytes(folder.File("t.txt")));
}

// When the next update is due and which stations it asks, after an update
// whose stations ended as given.
struct DueCase {
    const char* name;
    std::vector<UpdateState> states; // of stations 1, 2, 3
    // Zero stands for no Retry-After from the server.
    long long retryAfterSeconds; // of station 2
    // This is counted from the time given to Finish, not from the start of the test.
    std::chrono::seconds later;
    std::vector<int> due;
};

void PrintTo(const DueCase& c, std::ostream* os)
{
    *os << c.name;
}

// Short names keep the rows of the table below readable.
const UpdateState Ok = UpdateState::Ok;
const UpdateState Failed = UpdateState::Failed;
const UpdateState Kept = UpdateState::Kept;

// The test sets no frequency, so the rows rest on the default of five minutes: all good is not due
// at 4 min but is at 5 min. A failure shortens the wait to 30 seconds for that station alone,
// unless Retry-After is longer: with 120, station 2 is not due at 119 s but is at 120 s. Once five
// minutes are up, all three are asked together.
const DueCase kDueCases[] = {
    { "AllGoodWaitForTheFrequency", { Ok, Ok, Ok }, 0, 4min, {} },
    { "AllGoodAllAskedAtTheFrequency", { Ok, Ok, Ok }, 0, 5min, { 1, 2, 3 } },
    { "OneFailedNotBeforeTheRetryDelay", { Ok, Failed, Ok }, 0, 29s, {} },
    { "OneFailedAskedAloneAfterTheRetryDelay", { Ok, Failed, Ok }, 0, 30s, { 2 } },
    { "KeptValuesAreAFailureToo", { Kept, Ok, Kept }, 0, 30s, { 1, 3 } },
    { "RetryAfterHoldsTheRetry", { Ok, Failed, Ok }, 120, 119s, {} },
    { "RetryAfterThenTheFailedAlone", { Ok, Failed, Ok }, 120, 120s, { 2 } },
    { "TheFrequencyAsksEveryStationAgain", { Ok, Failed, Ok }, 0, 5min, { 1, 2, 3 } },
};

class UpdateCycleDue : public ::testing::TestWithParam<DueCase> { };

TEST_P(UpdateCycleDue, AsksTheDueStationsOnly)
{
    const DueCase& c = GetParam();
    UpdateRequest common;
    common.settings.region = "mad";
    common.settings.station = "Madrid, Retiro";
    common.settings.stations
        = { Extra(2, "mad", "Somosierra", ""), Extra(3, "and", "Almeria", "") };
    UpdateCycle cycle(common);
    const UpdateCycle::Clock::time_point start = UpdateCycle::Clock::now();
    ASSERT_EQ((std::vector<int> { 1, 2, 3 }), cycle.DueStations(start)); // at first, all
    // The second argument says that an update is running, which empties the list even though all
    // three stations are due.
    EXPECT_TRUE(cycle.DueStations(start, true).empty()); // never while one runs

    UpdateRound round;
    for (int number = 1; number <= 3; ++number) {
        UpdateOutcome outcome;
        outcome.stationNumber = number;
        // Station numbers start at 1 and the states at index 0, so station 2 takes states[1].
        outcome.state = c.states[static_cast<std::size_t>(number - 1)];
        // Anything but Ok gets the same HTTP 503 reason, so Failed and Kept differ in state alone.
        outcome.reason = outcome.state == Ok ? FailureReason::None : FailureReason::HttpStatus;
        outcome.httpStatus = outcome.state == Ok ? 0 : 503;
        if (number == 2)
            outcome.retryAfterSeconds = c.retryAfterSeconds;
        round.stations.push_back(outcome);
    }
    // Passing start as the end of the round makes it the zero point for the case's offset.
    cycle.Finish(round, start);
    EXPECT_EQ(c.due, cycle.DueStations(start + c.later));
}

// GoogleTest allows only letters, digits and underscores in these names; the rows above already
// keep to that, so they are used unchanged.
INSTANTIATE_TEST_SUITE_P(, UpdateCycleDue, ::testing::ValuesIn(kDueCases),
    [](const ::testing::TestParamInfo<DueCase>& info) { return std::string(info.param.name); });

TEST(UpdateCycle, AStationWithNothingToAskIsNeverDueAndRemovedStationsAreForgotten)
{
    UpdateRequest common;
    common.settings.region = "mad";
    common.settings.station = "Madrid, Retiro";
    // Station 2 has neither region nor station, and the numbers skip 3: stations are known by
    // their number, not by their position.
    common.settings.stations = { Extra(2, "", "", ""), Extra(4, "mad", "Somosierra", "") };
    UpdateCycle cycle(common);
    EXPECT_EQ((std::vector<int> { 1, 4 }), cycle.DueStations(UpdateCycle::Clock::now()));
    EXPECT_EQ((std::vector<int> { 1, 2, 4 }), cycle.AllStations()); // by hand, every one

    UpdateRound round;
    UpdateOutcome fourth;
    fourth.stationNumber = 4;
    round.stations.push_back(fourth);
    cycle.Finish(round, UpdateCycle::Clock::now());
    ASSERT_NE(nullptr, cycle.Latest(4));
    Settings fewer = common.settings;
    // Station 4 is the last extra station, so this removes it and leaves station 2.
    fewer.stations.pop_back();
    cycle.SetSettings(fewer);
    // SetSettings drops the stored outcome of a station that is no longer configured, so a later
    // station with number 4 would not inherit it.
    EXPECT_EQ(nullptr, cycle.Latest(4));
    EXPECT_TRUE(cycle.Failed().empty());
}

// Each station keeps its own last success across runs; station 1's file is
// the store's own, so a second station added leaves station 1's past alone.
TEST(UpdateCycle, EachStationsLastSuccessIsSavedAndCarriedByItsNumber)
{
    ScratchFolder folder;
    UpdateRequest common;
    common.settings.stations = { Extra(2, "mad", "Somosierra", "") };
    {
        UpdateCycle cycle(common);
        // The folder is set before Finish, so that Finish has somewhere to save the success. An
        // empty return value means there is no problem to report.
        EXPECT_TRUE(cycle.KeepSuccessesIn("store", folder.Path()).empty());
        UpdateRound round;
        UpdateOutcome second;
        second.stationNumber = 2;
        second.state = UpdateState::Ok;
        second.lastSuccess = wxDateTime::Now();
        second.lastGood.location = "Somosierra";
        second.lastGood.stationFound = true;
        round.stations.push_back(second);
        cycle.Finish(round, UpdateCycle::Clock::now());
    }
    // The first cycle is gone by now, so whatever this one knows about station 2 was read from the
    // folder.
    UpdateCycle next(common);
    next.KeepSuccessesIn("store", folder.Path());
    ASSERT_NE(nullptr, next.Latest(2));
    EXPECT_EQ("Somosierra", next.Latest(2)->lastGood.location);
    // The saved round held station 2 alone, and its success must not turn up under station 1.
    EXPECT_EQ(nullptr, next.Latest(1));
    // Station 1's identity is the store's name without any addition.
    EXPECT_EQ("store", LastSuccessStore::StationIdentity("store", 1));
}

} // namespace
