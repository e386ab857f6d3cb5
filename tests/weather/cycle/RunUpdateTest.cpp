#include "weather/cycle/UpdateCycle.h"
#include "weather/cycle/UpdateRound.h"

#include "weather/source/AgencyTime.h"
#include "weather/words/UpdateOutcomeText.h"

#include "support/RoundOfOne.h"
#include "support/ScopedEnv.h"
#include "support/SampleData.h"
#include "support/ScopedNumericLocale.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "weather/words/LogLines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;

const std::string& kCsv = kMadridRegionCsv;

const std::string kOldIni = "[weather]\r\nlocation=Madrid, Retiro\r\ntemperature=20\r\n";

// One station's update, a round of one as the programs run it, against the
// loopback server with its export in a scratch folder.
class RunUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        ASSERT_TRUE(server.SetBody(kCsv));
        request.settings.region = "mad";
        request.settings.station = "Madrid, Retiro";
        request.settings.exportEnable = true;
        request.settings.exportFile = folder.File("weather.ini");
        request.server.url = server.Url();
        request.timeout = 10s;
    }

    // A previous success that many seconds ago, with its values.
    void SucceededSecondsAgo(long seconds)
    {
        before.lastSuccess = wxDateTime::Now() - wxTimeSpan::Seconds(seconds);
        before.lastGood.location = "Madrid, Retiro";
        before.lastGood.temperature = "20";
        before.lastGood.stationFound = true;
    }

    // The station's outcome of a round of one that carries `before`.
    UpdateOutcome RunUpdate()
    {
        const UpdateRound round = RunUpdateRound(RoundOfOne(request, &before));
        EXPECT_EQ(1u, round.stations.size());
        return round.stations.empty() ? UpdateOutcome() : round.stations.front();
    }

    TestServer server;
    ScratchFolder folder;
    UpdateRequest request;
    UpdateOutcome before; // what the previous update left
};

TEST_F(RunUpdateTest, SuccessExportsTheValuesAndBecomesTheLastSuccess)
{
    SucceededSecondsAgo(90 * 60);
    const wxDateTime before = wxDateTime::Now();
    const UpdateOutcome outcome = RunUpdate();

    EXPECT_EQ(UpdateState::Ok, outcome.state);
    EXPECT_EQ(FailureReason::None, outcome.reason);
    ASSERT_TRUE(outcome.lastSuccess.IsValid());
    EXPECT_FALSE(outcome.lastSuccess.IsEarlierThan(before - wxTimeSpan::Seconds(1)));
    EXPECT_EQ("21", outcome.lastGood.temperature);
    EXPECT_EQ("25/05/2024 14:20", outcome.observationHour);
    EXPECT_TRUE(outcome.page.Contains("Madrid, Retiro"));
    EXPECT_EQ(ExportResult::Written, outcome.exportOutcome.result);
    EXPECT_NE(std::string::npos, ReadBytes(request.settings.exportFile).find("temperature=21\r\n"));
}

TEST_F(RunUpdateTest, RelativeExportPathIsWrittenInTheDataFolderNotTheWorkingFolder)
{
    ScratchFolder data;
    ScratchFolder working;
#ifdef __WINDOWS__
    ScopedEnv base("LOCALAPPDATA", data.Path());
    const wxString expected = data.File("CalyraWeather") + "\\weather.ini";
#else
    ScopedEnv base("XDG_DATA_HOME", data.Path());
    const wxString expected = data.File("calyraweather") + "/weather.ini";
#endif
    WorkingFolderChange cwd(working.Path());
    request.settings.exportFile = "weather.ini";
    const UpdateOutcome outcome = RunUpdate();

    EXPECT_EQ(ExportResult::Written, outcome.exportOutcome.result);
    EXPECT_EQ(expected, outcome.exportOutcome.path);
    EXPECT_NE(std::string::npos, ReadBytes(expected).find("temperature=21\r\n"));
    EXPECT_TRUE(working.Names().empty());
}

struct KeepCase {
    const char* name;
    int keepLastGood; // minutes, 0 = off
    long lastSuccessAge; // seconds before the update starts; negative: in the future
    bool hadSuccess;
    bool expectKept;
    const char* goodStation = "Madrid, Retiro"; // whose values were good
};

// A failure within the limit keeps the file and the page; past it, or with
// the setting off, the file gets "N/A" as always. The update after a success
// comes a moment after the frequency: a limit as long as the frequency must
// still cover it.
const KeepCase kKeepCases[] = {
    { "Off", 0, 60, true, false },
    { "Young", 10, 180, true, true },
    { "JustUnderTheLimit", 10, 540, true, true },
    { "AtTheLimit", 10, 600, true, true },
    { "ScheduledUpdateJustAfterAOneMinuteLimit", 1, 61, true, true },
    { "PastTheLimitAndTheSchedulesSlack", 10, 635, true, false },
    { "Old", 10, 45 * 60, true, false },
    { "NoSuccessYet", 10, 0, false, false },
    { "ClockSetBackALittle", 10, -120, true, true },
    { "ClockSetBackFar", 10, -7200, true, false },
    { "ValuesOfAnotherStation", 10, 180, true, false, "Getafe" },
};

// Test names and failure messages show the case by its name.
void PrintTo(const KeepCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeepLastGood : public RunUpdateTest, public ::testing::WithParamInterface<KeepCase> { };

TEST_P(KeepLastGood, KeepsWhileYoungAndWritesNotAvailableOnceOld)
{
    const KeepCase& c = GetParam();
    request.settings.region = "status-503";
    request.settings.keepLastGood = c.keepLastGood;
    if (c.hadSuccess) {
        SucceededSecondsAgo(c.lastSuccessAge);
        before.lastGood.location = c.goodStation;
    }
    ASSERT_TRUE(WriteBytes(request.settings.exportFile, kOldIni));

    const UpdateOutcome outcome = RunUpdate();

    EXPECT_EQ(FailureReason::HttpStatus, outcome.reason);
    EXPECT_EQ(503, outcome.httpStatus);
    EXPECT_EQ(before.lastSuccess, outcome.lastSuccess); // a failure never moves it
    EXPECT_EQ(before.lastGood.temperature, outcome.lastGood.temperature);
    const std::string ini = ReadBytes(request.settings.exportFile);
    if (c.expectKept) {
        EXPECT_EQ(UpdateState::Kept, outcome.state);
        EXPECT_TRUE(outcome.page.empty()); // the window keeps the page it shows
        EXPECT_EQ(ExportResult::Disabled, outcome.exportOutcome.result);
        EXPECT_EQ(kOldIni, ini);
    } else {
        EXPECT_EQ(UpdateState::Failed, outcome.state);
        EXPECT_TRUE(outcome.page.Contains("N/A"));
        EXPECT_EQ(ExportResult::Written, outcome.exportOutcome.result);
        EXPECT_NE(std::string::npos, ini.find("location=N/A\r\n")) << ini;
    }
}

INSTANTIATE_TEST_SUITE_P(, KeepLastGood, ::testing::ValuesIn(kKeepCases),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

// Without the values of that success there is nothing to keep.
TEST_F(RunUpdateTest, AFailureWithoutTheLastGoodValuesIsNotKept)
{
    request.settings.region = "status-503";
    request.settings.keepLastGood = 10;
    before.lastSuccess = wxDateTime::Now() - wxTimeSpan::Minutes(1);
    const UpdateOutcome outcome = RunUpdate();
    EXPECT_EQ(UpdateState::Failed, outcome.state);
}

// The cycle hands each outcome to the next round: a second failure counts
// from the last success, not from the first failure.
TEST_F(RunUpdateTest, ThePreviousOutcomeCountsTheAgeFromTheLastSuccess)
{
    request.settings.keepLastGood = 10;
    const UpdateOutcome success = RunUpdate();
    ASSERT_EQ(UpdateState::Ok, success.state);

    request.settings.region = "status-503";
    before = success;
    const UpdateOutcome kept = RunUpdate();
    EXPECT_EQ(UpdateState::Kept, kept.state);

    before = kept;
    before.lastSuccess -= wxTimeSpan::Minutes(11); // as if the time had passed
    const UpdateOutcome failed = RunUpdate();
    EXPECT_EQ(UpdateState::Failed, failed.state);
    EXPECT_EQ("21", failed.lastGood.temperature); // still the last good values
}

TEST_F(RunUpdateTest, CancelledUpdateLeavesTheFileAlone)
{
    ASSERT_TRUE(WriteBytes(request.settings.exportFile, kOldIni));
    const std::atomic<bool> cancel { true };
    const UpdateRound round = RunUpdateRound(RoundOfOne(request, &before), &cancel);
    EXPECT_TRUE(round.stations.empty());
    EXPECT_TRUE(round.outputs.empty());
    EXPECT_EQ(kOldIni, ReadBytes(request.settings.exportFile));
}

// Values kept across a change of language are written in the new
// language's form: a run in Spanish, then one in English whose download
// fails, each a new process with the last success in the state folder.
TEST_F(RunUpdateTest, KeptValuesFollowTheLanguageOfTheRunThatWritesThem)
{
    std::string csv = kCsv;
    const std::string values = "\"21.4\",\"15\"";
    csv.replace(csv.find(values), values.size(), "\"15.3\",\"7.5\"");
    ASSERT_TRUE(server.SetBody(csv));
    request.settings.keepLastGood = 10;
    request.settings.extendedExport = true; // kept values are written again
    request.renderPage = false;
    ScratchFolder state;
    const auto run = [&](const char* language) {
        ScopedNumericLocale locale(language);
        EXPECT_TRUE(locale.IsOk()) << "run scripts/setup-debian.sh --test for " << language;
        UpdateCycle cycle(request);
        EXPECT_TRUE(cycle.KeepSuccessesIn("/home/radio/station.ini", state.Path()).empty());
        const UpdateRound round = RunUpdateRound(cycle.RequestFor(cycle.AllStations()));
        cycle.Finish(round, UpdateCycle::Clock::now());
        EXPECT_EQ(1u, round.stations.size());
        return round.stations.empty() ? UpdateState::Failed : round.stations.front().state;
    };

    ASSERT_EQ(UpdateState::Ok, run("es_ES"));
    std::string ini = ReadBytes(request.settings.exportFile);
    EXPECT_NE(std::string::npos, ini.find("\r\ntemperatureDecimals=15,3\r\n")) << ini;
    EXPECT_NE(std::string::npos, ini.find("\r\nwind=7,5\r\n")) << ini;

    request.settings.region = "status-503";
    ASSERT_EQ(UpdateState::Kept, run("C"));
    ini = ReadBytes(request.settings.exportFile);
    EXPECT_NE(std::string::npos, ini.find("\r\ntemperatureDecimals=15.3\r\n")) << ini;
    EXPECT_NE(std::string::npos, ini.find("\r\nwind=7.5\r\n")) << ini;
    EXPECT_NE(std::string::npos, ini.find("\r\nstatus=kept\r\n")) << ini;
}

// What follows the eleven lines: nothing by default; with the status lines
// on, four machine-readable lines that say whether the values are fresh.
struct ExtendedCase {
    const char* name;
    bool extended;
    const char* region; // "mad" succeeds, "status-503" fails
    int keepLastGood;
    bool hadSuccess; // a success 3 minutes ago
    const char* temperature; // the value line 6 must hold
    const char* tail; // after the eleven lines; %LAST% is the expected lastSuccess
};

const ExtendedCase kExtendedCases[] = {
    { "OkPlain", false, "mad", 0, true, "21", "" },
    { "Ok", true, "mad", 0, true, "21",
        "status=ok\r\nlastSuccess=%LAST%\r\nobservationHour=25/05/2024 14:20\r\nreason=\r\n"
        "observationAge=%AGE%\r\nsource=region\r\n" },
    // Values kept from before their age was known.
    { "Kept", true, "status-503", 10, true, "20",
        "status=kept\r\nlastSuccess=%LAST%\r\nobservationHour=25/05/2024 13:20\r\n"
        "reason=http-503\r\nobservationAge=\r\nsource=\r\n" },
    { "Failed", true, "status-503", 0, true, "",
        "status=failed\r\nlastSuccess=%LAST%\r\nobservationHour=\r\nreason=http-503\r\n"
        "observationAge=\r\nsource=\r\n" },
    { "FailedNeverSucceeded", true, "status-503", 10, false, "",
        "status=failed\r\nlastSuccess=\r\nobservationHour=\r\nreason=http-503\r\n"
        "observationAge=\r\nsource=\r\n" },
};

// Test names and failure messages show the case by its name.
void PrintTo(const ExtendedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExtendedExport : public RunUpdateTest, public ::testing::WithParamInterface<ExtendedCase> { };

TEST_P(ExtendedExport, WritesTheStatusLinesOnlyWhenAskedTo)
{
    const ExtendedCase& c = GetParam();
    request.settings.extendedExport = c.extended;
    request.settings.region = c.region;
    request.settings.keepLastGood = c.keepLastGood;
    if (c.hadSuccess) {
        SucceededSecondsAgo(180);
        before.lastGood.observationHour = "25/05/2024 13:20";
    }
    ASSERT_TRUE(WriteBytes(request.settings.exportFile, kOldIni));

    const UpdateOutcome outcome = RunUpdate();
    const std::string ini = ReadBytes(request.settings.exportFile);

    // The eleven lines come first, as always.
    size_t end = 0;
    for (int line = 0; line < 11 && end != std::string::npos; ++line)
        end = ini.find("\r\n", end == 0 ? 0 : end + 2);
    ASSERT_NE(std::string::npos, end) << ini;
    EXPECT_NE(std::string::npos, ini.find(std::string("\r\ntemperature=") + c.temperature + "\r\n"))
        << ini;
    std::string tail = c.tail;
    const std::string last = outcome.lastSuccess.IsValid()
        ? std::string(outcome.lastSuccess.FormatISOCombined('T').utf8_str())
        : std::string();
    const size_t mark = tail.find("%LAST%");
    if (mark != std::string::npos)
        tail.replace(mark, 6, last);
    const size_t ageMark = tail.find("%AGE%");
    if (ageMark != std::string::npos) {
        ASSERT_TRUE(outcome.observationAge.has_value());
        tail.replace(ageMark, 5, std::to_string(*outcome.observationAge));
    }
    EXPECT_EQ(tail, ini.substr(end + 2)) << ini;
}

// The data's age against the user's limit: older data is a failure like any
// other, and the last good values may stand in for it.
struct StaleCase {
    const char* name;
    int minutesOld; // of the file's observation hour at the update
    int maxAge;
    int keepLastGood;
    UpdateState state;
    FailureReason reason;
    const char* temperature; // in the export file
};

const StaleCase kStaleCases[] = {
    { "NoLimit", 500, 0, 0, UpdateState::Ok, FailureReason::None, "21" },
    { "YoungEnough", 42, 60, 0, UpdateState::Ok, FailureReason::None, "21" },
    { "TooOld", 160, 60, 0, UpdateState::Failed, FailureReason::Stale, "N/A" },
    { "TooOldKeepsTheLastGood", 160, 60, 10, UpdateState::Kept, FailureReason::Stale, "20" },
};

void PrintTo(const StaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class StaleData : public RunUpdateTest, public ::testing::WithParamInterface<StaleCase> { };

TEST_P(StaleData, OlderThanTheLimitIsAFailure)
{
    const StaleCase& c = GetParam();
    const OfficialTime hour = UtcToOfficial(std::time(nullptr) - c.minutesOld * 60, "mad");
    std::string csv = kCsv;
    const std::string old = "Fecha y hora: 25/05/2024 14:20";
    csv.replace(csv.find(old), old.size(),
        "Fecha y hora: " + std::string(FormatOfficialHour(hour).utf8_str()));
    ASSERT_TRUE(server.SetBody(csv));
    request.settings.maxAge = c.maxAge;
    request.settings.keepLastGood = c.keepLastGood;
    SucceededSecondsAgo(180);
    ASSERT_TRUE(WriteBytes(request.settings.exportFile, kOldIni));

    const UpdateOutcome outcome = RunUpdate();
    EXPECT_EQ(c.state, outcome.state);
    EXPECT_EQ(c.reason, outcome.reason);
    EXPECT_EQ(c.minutesOld, MinutesSince(outcome.observedAt, outcome.finished).value_or(-1));
    const std::string ini = ReadBytes(request.settings.exportFile);
    if (c.state != UpdateState::Kept) { // kept values stay as the file holds them
        EXPECT_NE(std::string::npos,
            ini.find(std::string("\r\ntemperatureDecimals=")
                + (c.state == UpdateState::Ok ? "21" : "N/A")))
            << ini;
    }
    if (c.reason == FailureReason::Stale) {
        const wxString text = OutcomeStatusText(outcome);
        EXPECT_TRUE(text.Contains(
            wxString::Format("Data of %02d:%02d is 2 h 40 min old", hour.hour, hour.minute)))
            << text;
        EXPECT_TRUE(OutcomeLogLine(outcome).Contains("reason=stale")) << OutcomeLogLine(outcome);
    }
    if (c.state == UpdateState::Ok) {
        EXPECT_EQ(c.minutesOld, outcome.observationAge.value_or(-1));
        EXPECT_TRUE(OutcomeLogLine(outcome).Contains(
            wxString::Format("source=region age=%dmin", c.minutesOld)))
            << OutcomeLogLine(outcome);
    }
}

INSTANTIATE_TEST_SUITE_P(, StaleData, ::testing::ValuesIn(kStaleCases),
    [](const ::testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

// Kept values obey the data's age limit too: a failure keeps the last good
// values only while their own observation is within export/maxAge, however
// young the success that brought them.
struct KeptAgeCase {
    const char* name;
    long minutesOld; // of the kept values' observation; 0: unknown
    int maxAge;
    bool expectKept;
};

const KeptAgeCase kKeptAgeCases[] = {
    { "Within", 59, 60, true },
    { "AtTheLimit", 60, 60, true },
    { "PastTheLimit", 61, 60, false },
    { "LimitOff", 500, 0, true },
    { "AgeUnknown", 0, 60, true },
};

void PrintTo(const KeptAgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeptValuesAge : public RunUpdateTest, public ::testing::WithParamInterface<KeptAgeCase> { };

TEST_P(KeptValuesAge, AreKeptOnlyWithinTheLimit)
{
    const KeptAgeCase& c = GetParam();
    request.settings.region = "status-503";
    request.settings.maxAge = c.maxAge;
    request.settings.keepLastGood = 30;
    request.settings.extendedExport = true;
    SucceededSecondsAgo(120);
    if (c.minutesOld > 0)
        before.lastGood.observedAt = std::time(nullptr) - c.minutesOld * 60 - 20;
    ASSERT_TRUE(WriteBytes(request.settings.exportFile, kOldIni));

    const UpdateOutcome outcome = RunUpdate();

    const std::string ini = ReadBytes(request.settings.exportFile);
    if (c.expectKept) {
        EXPECT_EQ(UpdateState::Kept, outcome.state);
        EXPECT_NE(std::string::npos, ini.find("status=kept\r\n")) << ini;
        EXPECT_NE(std::string::npos, ini.find("temperature=20\r\n")) << ini;
    } else {
        EXPECT_EQ(UpdateState::Failed, outcome.state);
        EXPECT_NE(std::string::npos, ini.find("status=failed\r\n")) << ini;
        EXPECT_NE(std::string::npos, ini.find("temperatureDecimals=N/A\r\n")) << ini;
    }
}

INSTANTIATE_TEST_SUITE_P(, KeptValuesAge, ::testing::ValuesIn(kKeptAgeCases),
    [](const ::testing::TestParamInfo<KeptAgeCase>& info) { return std::string(info.param.name); });

// The age runs on absolute time: an hour across a clock change or on the
// Canaries' clock is as old as it really is.
TEST(ObservationAge, CountsRealMinutes)
{
    const struct {
        const char* hour;
        const char* region;
        std::time_t moment;
        long minutes;
    } cases[] = {
        { "27/10/2024 02:30", "mad", 1729993200 /* 2024-10-27T01:40:00 UTC */,
            70 }, // the first 02:30, still CEST
        { "27/10/2024 03:00", "mad", 1729996920 /* 2024-10-27T02:42:00 UTC */,
            42 }, // CET after the change
        { "31/03/2024 01:30", "mad", 1711848600 /* 2024-03-31T01:30:00 UTC */,
            60 }, // the clock jumped meanwhile
        { "31/03/2024 03:30", "mad", 1711850400 /* 2024-03-31T02:00:00 UTC */, 30 },
        { "31/03/2024 02:30", "coo", 1711851120 /* 2024-03-31T02:12:00 UTC */,
            42 }, // WEST from 01:00 UTC
        { "15/12/2026 11:00", "coo", 1797334920 /* 2026-12-15T11:42:00 UTC */, 42 }, // WET is UTC
        { "15/12/2026 11:00", "mad", 1797331320 /* 2026-12-15T10:42:00 UTC */, 42 }, // CET is UTC+1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + " " + c.region);
        const auto observed = ParseOfficialTime(c.hour, c.region);
        ASSERT_TRUE(observed.has_value());
        EXPECT_EQ(c.minutes, MinutesSince(*observed, wxDateTime(c.moment)).value_or(-1));
    }
    EXPECT_FALSE(MinutesSince(0, wxDateTime::Now()).has_value());
}

INSTANTIATE_TEST_SUITE_P(, ExtendedExport, ::testing::ValuesIn(kExtendedCases),
    [](const ::testing::TestParamInfo<ExtendedCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
