/*
 * Exercises the two-step OpenData fetch against a local HTTP server: an envelope request first,
 * then a request to the address that the envelope names. A fixture holds the server, a state file
 * in a scratch folder, a clock that tests move by hand and the collected log notes, and hands them
 * to the source through one request. Tests set the server's answers, fetch, then look at the
 * result, at the requests that arrived and at the texts built from them. The pause after a rate
 * limit lives in the state file, which is how one run can bind the next.
 */
#include "weather/source/OpenDataSource.h"

#include "support/ScopedNumericLocale.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"
#include "weather/source/SourceChoice.h"
#include "weather/state/SourceMemory.h"
#include "weather/UpdateOutcome.h"
#include "weather/words/UpdateOutcomeText.h"
#include "weather/words/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The checks below search for SECRET-KEY, or just SECRET, inside this value. If it is changed
// without them, they pass whatever is shown.
const char* const kKey = "eyJhbGciOiJIUzI1NiJ9.SECRET-KEY-4711";

// A loopback stand-in of the API's two steps: the envelope names the data
// on the same server.
class OpenDataServer {
public:
    // ASSERT macros need a function that returns void, so a constructor has to use EXPECT: a
    // failure is recorded, but the test still goes on.
    OpenDataServer()
    {
        EXPECT_TRUE(server.IsRunning());
        EXPECT_TRUE(SetEnvelope(200));
    }

    // Sets the status inside the JSON, which is separate from the HTTP status chosen with Route:
    // an estado of 404 can arrive in an HTTP 200 answer. The description goes in unescaped, so a
    // quote or backslash in it would break the JSON.
    bool SetEnvelope(int estado, const std::string& description = "exito")
    {
        return server.SetBodyFor("envelope",
            "{\"descripcion\":\"" + description + "\",\"estado\":" + std::to_string(estado)
                + ",\"datos\":\"" + server.Url() + "/opendata/sh/d4t05\",\"metadatos\":\""
                + server.Url() + "/opendata/sh/m3t4\"}");
    }
    bool SetRecords(const std::string& records) { return server.SetBodyFor("data", records); }

    TestServer server;
};

// Builds one observation. The fields are raw JSON placed after a comma, so they must not be empty,
// or the object would end in a stray comma. The caller adds the list brackets.
std::string Record(const std::string& fint, const std::string& fields)
{
    return "{\"idema\":\"3195\",\"ubi\":\"MADRID, RETIRO\",\"fint\":\"" + fint + "\"," + fields
        + "}";
}

class OpenData : public ::testing::Test {
protected:
    void SetUp() override
    {
        request.settings.stationId = "3195";
        request.settings.region = "mad";
        request.settings.openDataKey = kKey;
        request.settings.openDataUrl = api.server.Url();
        request.timeout = 10s;
        request.memory = &memory;
        // Reads the member at each call, so a test that moves now changes the time its next fetch
        // sees.
        request.now = [this] { return now; };
        request.note = [this](const wxString& line) { notes.push_back(line); };
    }

    // Uses a new source object each time, so nothing kept in that object reaches the next fetch. A
    // pause does so through request.memory.
    SourceResult Fetch() { return OpenDataSource().Fetch(request); }

    // Every text the update could show or log for this result.
    std::vector<wxString> Outputs(const SourceResult& result) const
    {
        // Copies the notes collected since the last clear, so a test with several fetches has to
        // clear them to judge each one alone.
        std::vector<wxString> texts = notes;
        texts.push_back(FailureReasonText(result.status.reason, result.status.httpStatus));
        texts.push_back(FailureReasonToken(result.status.reason, result.status.httpStatus));
        UpdateOutcome outcome;
        outcome.reason = result.status.reason;
        outcome.httpStatus = result.status.httpStatus;
        outcome.notes = notes;
        texts.push_back(OutcomeStatusText(outcome));
        texts.push_back(OutcomeLogLine(outcome));
        return texts;
    }

    void ExpectNoKeyIn(const SourceResult& result)
    {
        for (const wxString& text : Outputs(result))
            EXPECT_FALSE(text.Contains("SECRET-KEY")) << text;
    }

    OpenDataServer api;
    // Members are built in this order and destroyed in reverse: the folder must exist before
    // memory takes its path from it, and must outlast memory.
    ScratchFolder folder;
    SourceMemory memory { folder.File("sources.state") };
    std::time_t now = 1781521200; // 2026-06-15 11:00 UTC
    std::vector<wxString> notes;
    SourceRequest request;
};

TEST_F(OpenData, AsksTheEnvelopeWithTheKeyAndTheDataWithout)
{
    ASSERT_TRUE(
        api.SetRecords("[" + Record("2026-06-15T10:00:00+0000", "\"ta\":21.4,\"hr\":62") + "]"));
    const SourceResult result = Fetch();
    EXPECT_EQ(FailureReason::None, result.status.reason);
    EXPECT_EQ("opendata", result.observation.source);
    // This is 10:00 UTC, one hour before now: the +0000 offset in fint shifts nothing.
    EXPECT_EQ(1781517600, result.observation.observedAt);
    const std::vector<std::string> lines = api.server.RequestLines();
    // Stops here on any other count, since the lines below index both entries.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("GET /opendata/api/observacion/convencional/datos/estacion/3195 HTTP/1.0", lines[0]);
    EXPECT_EQ("GET /opendata/sh/d4t05 HTTP/1.0", lines[1]);
    const std::string data = api.server.LastRequest();
    EXPECT_EQ(std::string::npos, data.find("SECRET-KEY")) << data;
    ExpectNoKeyIn(result);
}

TEST_F(OpenData, KeyTravelsInItsHeader)
{
    ASSERT_TRUE(api.server.Route("data", "status-404")); // only the envelope matters here
    Fetch();
    const std::vector<std::string> lines = api.server.RequestLines();
    // Stops the test before lines[0] would read from an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::string::npos, lines[0].find("SECRET")); // never in the address
}

// One list of records, the region whose clock applies, and the texts expected from them. Wind goes
// from metres per second to kilometres per hour: vv 5 gives 5 x 3.6 = 18.
struct ValueCase {
    const char* name;
    const char* region;
    std::string records;
    const char* temperature;
    const char* wind;
    const char* direction;
    const char* hour;
    const char* time;
};

// googletest finds this by its name and the namespace of ValueCase, and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

// A missing vv gives N/A, while vv 0 gives Calma even with dv 200. The newest fint wins, not the
// last in the list: 10:00 stands between 08:00 and 09:00. Times move from UTC to the region's
// clock: 10:00 becomes 11:00 in Madrid in December, and also in the Canaries in June, when summer
// time puts them at UTC+1. A value of -0.04 rounds to 0.0 without a minus sign.
const ValueCase kValueCases[] = {
    { "NoWind", "mad", "[" + Record("2026-12-15T10:00:00", "\"ta\":8.3,\"hr\":74") + "]", "8.3",
        "N/A", "N/A", "15/12/2026 11:00", "martes, 15 diciembre 2026 a las 11:00" },
    { "Calm", "mad", "[" + Record("2026-12-15T10:00:00", "\"ta\":8.3,\"vv\":0,\"dv\":200") + "]",
        "8.3", "0", "Calma", "15/12/2026 11:00", "martes, 15 diciembre 2026 a las 11:00" },
    { "OutOfOrder", "mad",
        "[" + Record("2026-12-15T08:00:00", "\"ta\":5.0") + ","
            + Record("2026-12-15T10:00:00", "\"ta\":8.3,\"vv\":5,\"dv\":90") + ","
            + Record("2026-12-15T09:00:00", "\"ta\":7.0") + "]",
        "8.3", "18", "Este", "15/12/2026 11:00", "martes, 15 diciembre 2026 a las 11:00" },
    { "CanaryTime", "coo", "[" + Record("2026-06-15T10:00:00", "\"ta\":24.0") + "]", "24.0", "N/A",
        "N/A", "15/06/2026 11:00", "lunes, 15 junio 2026 a las 11:00" },
    { "BelowZeroRoundsToZero", "mad", "[" + Record("2026-12-15T10:00:00", "\"ta\":-0.04") + "]",
        "0.0", "N/A", "N/A", "15/12/2026 11:00", "martes, 15 diciembre 2026 a las 11:00" },
};

class OpenDataValues : public OpenData, public ::testing::WithParamInterface<ValueCase> { };

TEST_P(OpenDataValues, ReadAsTheRegionFileWould)
{
    const ValueCase& c = GetParam();
    // The expected temperatures have a decimal point, as the C numeric locale writes it.
    ScopedNumericLocale cLocale("C");
    // The fixture's June time would lie before the December records. With this one the June record
    // of CanaryTime is 183 days old, and its values are still expected.
    now = 1797332400; // 15 December 2026, 11:00 UTC: no record lies ahead
    request.settings.region = c.region;
    ASSERT_TRUE(api.SetRecords(c.records));
    const SourceResult result = Fetch();
    ASSERT_EQ(FailureReason::None, result.status.reason);
    EXPECT_EQ(wxString(c.temperature), result.observation.temperatureDecimals);
    EXPECT_EQ(wxString(c.wind), result.observation.wind);
    EXPECT_EQ(wxString::FromUTF8(c.direction), result.observation.windDirection);
    EXPECT_EQ(wxString(c.hour), result.observation.observationHour);
    EXPECT_EQ(wxString(c.time), result.observation.observationTime);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(, OpenDataValues, ::testing::ValuesIn(kValueCases),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// The reasons arise at different steps: an HTTP 401 on the envelope, an estado of 404 inside it,
// then a data body that is empty, an empty list, not JSON, or a record without ta.
TEST_F(OpenData, EachFailureHasItsReason)
{
    struct Case {
        const char* name;
        const char* envelopeMode; // "" for a 200
        int estado;
        std::string records;
        FailureReason reason;
    };
    const std::string some = "[" + Record("2026-06-15T10:00:00", "\"ta\":21.4") + "]";
    const Case cases[] = {
        { "wrong key", "status-401", 200, some, FailureReason::KeyRejected },
        { "no data", "", 404, some, FailureReason::NoData },
        { "empty data", "", 200, "", FailureReason::NoData },
        { "empty list", "", 200, "[]", FailureReason::NoData },
        { "not json", "", 200, "<html></html>", FailureReason::NotAgencyData },
        { "no temperature", "", 200, "[" + Record("2026-06-15T10:00:00", "\"hr\":50") + "]",
            FailureReason::NoValues },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset server, so the 401 route of the first one does not decide
        // the others. The envelope and the records are then set anew.
        ASSERT_TRUE(api.server.Reset());
        ASSERT_TRUE(api.SetEnvelope(c.estado));
        ASSERT_TRUE(api.SetRecords(c.records));
        if (*c.envelopeMode) {
            ASSERT_TRUE(api.server.Route("envelope", c.envelopeMode));
        }
        notes.clear();
        const SourceResult result = Fetch();
        EXPECT_EQ(c.reason, result.status.reason);
        ExpectNoKeyIn(result);
    }
}

// Zero bytes in the first step count as no data, not as an answer in the wrong format: the reason
// is NoData rather than NotAgencyData.
TEST_F(OpenData, EmptyEnvelopeIsNoData)
{
    ASSERT_TRUE(api.server.SetBodyFor("envelope", ""));
    EXPECT_EQ(FailureReason::NoData, Fetch().status.reason);
}

TEST_F(OpenData, RateLimitWaitsTenMinutesAcrossRuns)
{
    ASSERT_TRUE(api.SetRecords("[" + Record("2026-06-15T10:00:00", "\"ta\":21.4") + "]"));
    ASSERT_TRUE(api.server.Route("envelope", "status-429"));
    const DownloadStatus limited = Fetch().status;
    EXPECT_EQ(FailureReason::RateLimited, limited.reason);
    EXPECT_EQ(600, limited.pauseSeconds) << "the status line says how long";
    // Only the envelope was asked: after a 429 the data step is not tried.
    EXPECT_EQ(1, api.server.RequestCount());
    ASSERT_TRUE(api.server.Reset());
    ASSERT_TRUE(api.SetEnvelope(200));
    ASSERT_TRUE(api.SetRecords("[" + Record("2026-06-15T10:00:00", "\"ta\":21.4") + "]"));

    // Nine minutes on, in another run: still waiting, nothing asked.
    SourceMemory nextRun(memory.Path());
    // A second memory object on the same path plays the new run. It can know of the pause only if
    // the first fetch wrote it to the file.
    request.memory = &nextRun;
    now += 9 * 60;
    const DownloadStatus waiting = Fetch().status;
    EXPECT_EQ(FailureReason::RateLimited, waiting.reason);
    // 600 - 540 = 60 seconds.
    EXPECT_EQ(60, waiting.pauseSeconds) << "what is left of the pause";
    EXPECT_EQ(1, api.server.RequestCount());

    // 540 + 61 = 601 seconds after the limit, just past the pause. This fetch makes both requests,
    // and the count runs on across Reset: 1 + 0 + 2 = 3.
    now += 61;
    EXPECT_EQ(FailureReason::None, Fetch().status.reason);
    EXPECT_EQ(3, api.server.RequestCount());
}

// A server's Retry-After is held to an hour; past a day, or a date already
// gone, it is taken for a mistake and the usual ten minutes apply.
TEST(OpenDataPause, ServerWishHeldToAnHour)
{
    // Ten minutes is also the least: a wish for 120 seconds becomes 600. 1800 lies between the
    // bounds and is kept, while 7200 is cut to 3600. One day is the last value believed: 86400
    // gives 3600, but 86401 falls back to 600.
    const struct {
        long long retryAfter;
        long long pause;
    } cases[] = { { 0, 600 }, { -5, 600 }, { 120, 600 }, { 1800, 1800 }, { 7200, 3600 },
        { 86400, 3600 }, { 86401, 600 }, { 999999999, 600 } };
    for (const auto& c : cases)
        EXPECT_EQ(c.pause, RateLimitPause(c.retryAfter).count()) << c.retryAfter;
}

TEST_F(OpenData, AnAbsurdRetryAfterPausesNoLongerThanAnHour)
{
    ASSERT_TRUE(api.server.Route("envelope", "status-429"));
    ASSERT_TRUE(api.server.SetHeadersFor("envelope", "Retry-After: 999999999"));
    EXPECT_EQ(FailureReason::RateLimited, Fetch().status.reason);
    // Read through a new memory object, so the check covers what the fetch left in the file.
    const std::time_t until = SourceMemory(memory.Path()).OpenDataPausedUntil();
    EXPECT_GT(until, now);
    EXPECT_LE(until, now + 3600);
}

// A pause decades ahead, left by an older run or edited by hand, is not
// honoured: OpenData is asked again.
TEST_F(OpenData, APauseFarAheadInTheFileIsNotHonoured)
{
    ASSERT_TRUE(api.SetRecords("[" + Record("2026-06-15T10:00:00", "\"ta\":21.4") + "]"));
    memory.PauseOpenDataUntil(now + 32LL * 365 * 24 * 3600);
    EXPECT_EQ(FailureReason::None, Fetch().status.reason);
    // Two requests, envelope and data, show that the fetch did not stop at the stored pause.
    EXPECT_EQ(2, api.server.RequestCount());
}

// The path has the same form as the usual one, so the refusal has to come from what stands before
// it. The reason is RedirectRefused and not ConnectionFailed: the address itself is turned down.
TEST_F(OpenData, DataAddressOutsideTheAgencyIsRefused)
{
    ASSERT_TRUE(api.server.SetBodyFor(
        "envelope", "{\"estado\":200,\"datos\":\"http://localhost:1/opendata/sh/x\"}"));
    const SourceResult result = Fetch();
    EXPECT_EQ(FailureReason::RedirectRefused, result.status.reason);
    EXPECT_EQ(1, api.server.RequestCount());
    ExpectNoKeyIn(result);
}

// The key never shows, whatever the way out: a redirect's log, a refused
// host, a connection that fails.
TEST_F(OpenData, KeyAbsentFromEveryOutput)
{
    ASSERT_TRUE(api.server.SetLocation(api.server.Url() + "/moved?k=status-500"));
    ASSERT_TRUE(api.server.Route("envelope", "status-302"));
    SourceResult result = Fetch();
    // Makes sure the redirect was logged, or the search for the key would have no note to look
    // through.
    EXPECT_FALSE(notes.empty());
    ExpectNoKeyIn(result);

    std::string gone;
    {
        // The inner scope ends the server's life but keeps its address, so the next fetch meets a
        // port where it no longer answers.
        TestServer closed;
        gone = closed.Url();
    }
    request.settings.openDataUrl = gone;
    notes.clear();
    result = Fetch();
    EXPECT_EQ(FailureReason::ConnectionFailed, result.status.reason);
    ExpectNoKeyIn(result);

    // A key that also stands in a note is blanked out by the source list.
    SourceList sources;
    sources.push_back(std::make_unique<OpenDataSource>());
    request.settings.openDataUrl = api.server.Url();
    ASSERT_TRUE(api.server.SetBodyFor(
        "envelope", std::string("{\"estado\":200,\"datos\":\"http://localhost:1/") + kKey + "\"}"));
    // The 302 route set at the start is still in force and would keep the new envelope from being
    // read.
    ASSERT_TRUE(api.server.Route("envelope", "ok"));
    notes.clear();
    // Calling Fetch() here would go straight to the source and miss the blanking done by the list.
    result = FetchFromSources(request, sources);
    EXPECT_FALSE(notes.empty());
    ExpectNoKeyIn(result);
}

// The request gets no clock, memory or note callback, so both refusals have to come before the
// fetch relies on them. Each half leaves out one of the two settings.
TEST(OpenDataSource, NeedsAKeyAndAStationCode)
{
    OpenDataSource source;
    SourceRequest request;
    request.settings.stationId = "3195";
    EXPECT_FALSE(source.IsConfigured(request.settings));
    EXPECT_EQ(FailureReason::NoApiKey, source.Fetch(request).status.reason);
    request.settings.openDataKey = kKey;
    EXPECT_TRUE(source.IsConfigured(request.settings));
    request.settings.stationId.clear();
    EXPECT_EQ(FailureReason::NoStation, source.Fetch(request).status.reason);
}

// With no region set, the station code decides: C430E gives coo, while 3195 gives an empty text. A
// region that is set is returned as it stands.
TEST(OpenDataSource, CanaryStationsKeepCanaryTimeWithoutARegion)
{
    Settings settings;
    settings.stationId = "C430E";
    EXPECT_EQ("coo", ClockRegionOf(settings));
    settings.stationId = "3195";
    EXPECT_EQ("", ClockRegionOf(settings));
    settings.region = "and";
    EXPECT_EQ("and", ClockRegionOf(settings));
}

} // namespace
