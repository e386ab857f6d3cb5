/*
 * Checks which values an update takes from a region's file for one station, and which reason it
 * gives when there are none. FetchRegion builds the request and runs it through RegionFileSource,
 * so the tests vary the settings and the fetcher. FakeFetch hands fixed lines to the source's sink
 * and can then fail in a chosen way. FetchObservationLines makes real requests to a loopback
 * server, where the region, being part of the path, also selects how the server answers.
 * Observation and status are judged apart, since a station can be found and still have no values.
 */
#include "weather/source/ObservationDownload.h"
#include "weather/source/RegionFileSource.h"

#include "app/Settings.h"
#include "weather/source/AgencyAddress.h"
#include "support/ScopedNumericLocale.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Settings StationSettings(const wxString& region, const wxString& station)
{
    Settings settings;
    settings.region = region;
    settings.station = station;
    return settings;
}

// The region file as an update asks it: the region source over `fetch`,
// at its plain address only (the catalogue names no other).
Observation FetchRegion(const ObservationFetcher& fetch, const Settings& settings,
    const wxString& acceptLanguage, const ServerConfig& server,
    const std::atomic<bool>* cancel = nullptr,
    std::chrono::milliseconds timeout = std::chrono::seconds(60), DownloadStatus* status = nullptr)
{
    SourceRequest request;
    request.settings = settings;
    request.server = server;
    request.acceptLanguage = acceptLanguage;
    request.cancel = cancel;
    request.timeout = timeout;
    request.regionCatalogue = "/nonexistent/regions.ini";
    const SourceResult result = RegionFileSource(fetch).Fetch(request);
    // The status is replaced as a whole, so one reused in a loop keeps nothing from the run
    // before.
    if (status)
        *status = result.status;
    return result.observation;
}

// Temperature differs from the rest: without a value it is empty, while the other texts read N/A.
// Code that tests for a missing value must know both forms.
void ExpectInitialValues(const Observation& observation)
{
    EXPECT_FALSE(observation.stationFound);
    for (const wxString& text : { observation.location, observation.observationPoint,
             observation.observationTime, observation.temperatureDecimals, observation.humidity,
             observation.wind, observation.windDirection })
        EXPECT_EQ("N/A", text);
    EXPECT_EQ("", observation.temperature);
}

// Serves fixed lines as the body and records what it was asked for. With a
// failure reason it delivers the lines, then fails as a cut transfer does.
struct FakeFetch {
    std::vector<std::string> body;
    FailureReason failure = FailureReason::None;
    int httpStatus = 200;
    int calls = 0;
    size_t linesTaken = 0;
    ObservationRequest request;

    ObservationFetcher Fetcher()
    {
        return [this](const ObservationRequest& r, const LineSink& sink, DownloadStatus* status) {
            ++calls;
            request = r;
            status->httpStatus = httpStatus;
            for (const std::string& line : body) {
                ++linesTaken;
                // A sink that has enough ends the call as a success before the failure is set, so
                // the failure is reported only when the lines run out first. The line that stops
                // the sink is already counted in linesTaken.
                if (!sink(line))
                    return true;
            }
            status->reason = failure;
            return failure == FailureReason::None;
        };
    }
};

// Single-byte text, where \xF3 is ó and \xED is í. The literal is split after \xED because a hex
// escape takes in every hex digit that follows, and the next letter of Almería is an a. A row
// follows Almería's, so reading too far can be noticed.
const std::vector<std::string> kBody = {
    "Actualizado: 25/05/2024 14:00 hora oficial",
    "",
    "\"Estaci\xF3n\",\"Fecha\",\"T\"",
    "\"Almer\xED"
    "a\",\"d\",\"12.3\",\"7.2\",\"NO\",\"9\",\"NO\",\"0\",\"1016.0\",\"0\",\"85.5\"",
    "\"N\xED"
    "jar\",\"d\",\"1\",\"2\",\"N\",\"3\",\"N\",\"0\",\"1016.0\",\"0\",\"50\"",
};

} // namespace

TEST(ObservationDownload, NoRegionOrStationMakesNoRequest)
{
    const Settings cases[] = { StationSettings("", wxString::FromUTF8("Almería")),
        StationSettings("al", ""), StationSettings("", "") };
    for (const Settings& settings : cases) {
        SCOPED_TRACE(settings.region + "/" + settings.station);
        FakeFetch fake;
        // The body does hold Almería, so the initial values below come from the missing setting
        // and not from missing data.
        fake.body = kBody;
        ExpectInitialValues(FetchRegion(fake.Fetcher(), settings, "es_ES", ServerConfig()));
        EXPECT_EQ(0, fake.calls);

        // The real download returns before it would touch the network.
        ExpectInitialValues(FetchRegion(FetchObservationLines, settings, "es_ES", ServerConfig()));
    }
}

TEST(ObservationDownload, RequestCarriesTheCallersValues)
{
    FakeFetch fake;
    ServerConfig server;
    server.url = "http://127.0.0.1:8080";
    const std::atomic<bool> cancel { false };
    FetchRegion(fake.Fetcher(), StationSettings("al", wxString::FromUTF8("Almería")), "es_ES",
        server, &cancel, std::chrono::milliseconds(1500));
    ASSERT_EQ(1, fake.calls);
    // FetchRegion sets neither the target nor the trusted domain: the source supplies both, and
    // passes the caller's other values on as they are.
    EXPECT_EQ(RegionFilePath("al"), fake.request.target);
    EXPECT_EQ(kAgencyDomain, fake.request.trustedDomain);
    EXPECT_EQ("es_ES", fake.request.acceptLanguage);
    EXPECT_EQ("http://127.0.0.1:8080", fake.request.server.url);
    EXPECT_EQ(std::chrono::milliseconds(1500), fake.request.timeout);
    // The addresses are compared, because a copy of the flag would miss a cancellation made during
    // the transfer.
    EXPECT_EQ(&cancel, fake.request.cancel);
}

TEST(ObservationDownload, DecodesParsesAndStopsAtTheStation)
{
    FakeFetch fake;
    fake.body = kBody;
    const Observation observation = FetchRegion(
        fake.Fetcher(), StationSettings("al", wxString::FromUTF8("Almería")), "", ServerConfig());
    EXPECT_TRUE(observation.stationFound);
    EXPECT_EQ(wxString::FromUTF8("Almería"), observation.location);
    EXPECT_EQ("25/05/2024 14:00", observation.observationTime);
    EXPECT_EQ("12.3", observation.temperatureDecimals);
    EXPECT_EQ("12", observation.temperature);
    EXPECT_EQ("85.5", observation.humidity);
    EXPECT_EQ("7.2", observation.wind);
    EXPECT_EQ("NO", observation.windDirection);
    // The four are the title, the blank line, the header and Almería's row. Níjar's row is not
    // taken, so the sink ends the transfer once it has its station.
    EXPECT_EQ(4u, fake.linesTaken);
}

TEST(ObservationDownload, NoBodyKeepsTheInitialValues)
{
    FakeFetch fake;
    // After a good transfer an empty body means NotAgencyData. Here the fetch itself failed, and
    // its reason and status must come through unchanged.
    fake.failure = FailureReason::HttpStatus;
    fake.httpStatus = 503;
    DownloadStatus status;
    ExpectInitialValues(
        FetchRegion(fake.Fetcher(), StationSettings("al", wxString::FromUTF8("Almería")), "",
            ServerConfig(), nullptr, std::chrono::seconds(60), &status));
    EXPECT_EQ(1, fake.calls);
    EXPECT_EQ(FailureReason::HttpStatus, status.reason);
    EXPECT_EQ(503, status.httpStatus);
}

// The values keep the agency's full stop; the interface's separator comes
// only on the way out.
TEST(ObservationDownload, ValuesKeepTheAgencysFullStopInEveryLanguage)
{
    // It must be active before the fetch. Under a decimal comma, strtod stops at the full stop and
    // reads 12.3 as 12, so parsing that followed the locale would show here.
    ScopedNumericLocale spanish("es_ES");
    ASSERT_TRUE(spanish.IsOk()) << "Spanish locale is missing; run scripts/setup-debian.sh --test";
    FakeFetch fake;
    fake.body = kBody;
    const Observation observation = FetchRegion(
        fake.Fetcher(), StationSettings("al", wxString::FromUTF8("Almería")), "", ServerConfig());
    EXPECT_EQ("12.3", observation.temperatureDecimals);
    EXPECT_EQ("12", observation.temperature);
    EXPECT_EQ("85.5", observation.humidity);
    EXPECT_EQ("7.2", observation.wind);
    EXPECT_EQ("NO", observation.windDirection);
    EXPECT_EQ("12,3", observation.TemperatureText());
    EXPECT_EQ("86", observation.HumidityText()); // a whole percent
    EXPECT_EQ("7,2", observation.WindText());
}

namespace {

const std::string kHeader = "\"Estaci\xF3n\",\"Fecha\",\"T\"";
const std::string kTitle = "Actualizado: 25/05/2024 14:00 hora oficial";

// With the default rest the row has eleven fields: name, date, temperature and eight more,
// humidity last. The cases pass a shorter or partly empty rest to find where a row stops being
// usable. The name is plain ASCII, so decoding plays no part.
std::string StationRow(const std::string& temperature,
    const std::string& rest = "\"7.2\",\"NO\",\"9\",\"NO\",\"0\",\"1016.0\",\"0\",\"85.5\"")
{
    return "\"Mojacar\",\"d\",\"" + temperature + "\"," + rest;
}

// fetchFailure is what the transfer reports and reason is what the update makes of it. They can
// differ either way: a good transfer may bring a useless page, and a failing one may have
// delivered the row first.
struct ReasonCase {
    const char* name;
    const char* station;
    std::vector<std::string> body;
    FailureReason fetchFailure;
    FailureReason reason;
    bool stationFound;
};

// Title and header without the row mean StationMissing after a good transfer, but the transfer's
// own reason after a broken one. In RowFoundBeforeAFailure the sink stops at the row, so FakeFetch
// returns before it reports TimedOut. TenFields has seven fields after the temperature instead of
// eight: the station is found, yet there are no values.
const ReasonCase kReasonCases[] = {
    { "Values", "Mojacar", { kTitle, kHeader, StationRow("12.3") }, FailureReason::None,
        FailureReason::None, true },
    { "NoStationChosen", "", { kTitle, kHeader, StationRow("12.3") }, FailureReason::None,
        FailureReason::NoStation, false },
    { "StationMissing", "Mojacar", { kTitle, kHeader, "\"Carboneras\",\"d\",\"1\"" },
        FailureReason::None, FailureReason::StationMissing, false },
    { "MaintenancePage", "Mojacar",
        { "<html><body>", "<p>Servicio en mantenimiento</p>", "</body></html>" },
        FailureReason::None, FailureReason::NotAgencyData, false },
    { "EmptyBody", "Mojacar", {}, FailureReason::None, FailureReason::NotAgencyData, false },
    // The station may have been in the part that never came.
    { "CutBeforeTheStation", "Mojacar", { kTitle, kHeader }, FailureReason::ConnectionFailed,
        FailureReason::ConnectionFailed, false },
    { "TimedOutBeforeTheStation", "Mojacar", { kTitle, kHeader }, FailureReason::TimedOut,
        FailureReason::TimedOut, false },
    { "CancelledBeforeTheStation", "Mojacar", { kTitle }, FailureReason::Cancelled,
        FailureReason::Cancelled, false },
    { "RowFoundBeforeAFailure", "Mojacar", { kTitle, kHeader, StationRow("12.3") },
        FailureReason::TimedOut, FailureReason::None, true },
    { "TenFields", "Mojacar",
        { kHeader, StationRow("12.3", "\"7.2\",\"NO\",\"9\",\"NO\",\"0\",\"1\",\"0\"") },
        FailureReason::None, FailureReason::NoValues, true },
    // Eleven quoted fields, the last ones empty: a temperature is enough.
    { "TrailingEmptyFieldsWithATemperature", "Mojacar",
        { kHeader, StationRow("12.3", "\"7.2\",\"NO\",\"9\",\"\",\"\",\"\",\"\",\"\"") },
        FailureReason::None, FailureReason::None, true },
    { "TrailingEmptyFieldsWithoutATemperature", "Mojacar",
        { kHeader, StationRow("", "\"7.2\",\"NO\",\"9\",\"\",\"\",\"\",\"\",\"\"") },
        FailureReason::None, FailureReason::NoValues, true },
    { "TemperatureNotANumber", "Mojacar", { kHeader, StationRow("N/A") }, FailureReason::None,
        FailureReason::NoValues, true },
    { "TemperatureEmpty", "Mojacar", { kHeader, StationRow("") }, FailureReason::None,
        FailureReason::NoValues, true },
};

// GoogleTest finds this through the argument's type and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ReasonCase& c, std::ostream* os)
{
    *os << c.name;
}

class DownloadReasons : public ::testing::TestWithParam<ReasonCase> { };

} // namespace

TEST_P(DownloadReasons, SayWhyThereAreNoValues)
{
    const ReasonCase& c = GetParam();
    FakeFetch fake;
    fake.body = c.body;
    fake.failure = c.fetchFailure;
    DownloadStatus status;
    const Observation observation = FetchRegion(fake.Fetcher(), StationSettings("al", c.station),
        "", ServerConfig(), nullptr, std::chrono::seconds(60), &status);
    EXPECT_EQ(c.reason, status.reason);
    EXPECT_EQ(c.stationFound, observation.stationFound);
    if (c.reason == FailureReason::None) {
        EXPECT_EQ("12.3", observation.temperatureDecimals);
        EXPECT_EQ("12", observation.temperature);
    }
}

// The prefix is empty and the case's name ends the test's name, so the names must be unique and
// use only letters, digits and underscores, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(, DownloadReasons, ::testing::ValuesIn(kReasonCases),
    [](const ::testing::TestParamInfo<ReasonCase>& info) { return info.param.name; });

namespace {

// The agency's file around the station's row. Humidity is the row's last
// field, so a row cut inside it gives a value that looks right.
const std::string kCutTitles
    = "Actualizado: 25/05/2024 14:00 hora oficial\r\n"
      "\"Estaci\xF3n\",\"Fecha\",\"T\"\r\n"
      "\"N\xED"
      "jar\",\"d\",\"1\",\"2\",\"N\",\"3\",\"N\",\"0\",\"1016.0\",\"0\",\"50\"\r\n";
// The row's line end is at the start of kCutAfter, so a cut at the end of this string leaves the
// full text but no finished line. The comma inside the quoted name means that splitting at every
// comma would break the row.
const std::string kCutRow = "\"Almer\xED"
                            "a, Aeropuerto\",\"d\",\"21.4\",\"15\",\"SO\",\"24\",\"SO\",\"0.0\","
                            "\"1015.2\",\"-0.4\",\"58\"";
const std::string kCutAfter
    = "\r\n\"Mojacar\",\"d\",\"1\",\"2\",\"N\",\"3\",\"N\",\"0\",\"1\",\"0\",\"9\"\r\n";

} // namespace

// However the transfer ends inside the station's row, cleanly closed or with a
// short Content-Length, no part of the row becomes values: a row counts only
// with its line end, and the update fails as a cut connection, since the
// station was there and the user need not choose another.
TEST(ObservationDownload, RowCutAtAnyByteGivesNoValues)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    const std::string body = kCutTitles + kCutRow + kCutAfter;
    ASSERT_TRUE(server.SetBody(body));
    const wxString station = wxString::FromUTF8("Almería, Aeropuerto");
    ServerConfig config;
    config.url = server.Url();

    // The mode and a byte count together form the region, and through the request's path they tell
    // the server where to end the body.
    for (const char* mode : { "close-at-", "length-" }) {
        // The whole body shows the row does give values when it is whole.
        DownloadStatus status;
        const Observation whole = FetchRegion(FetchObservationLines,
            StationSettings(mode + std::to_string(body.size()), station), "", config, nullptr,
            std::chrono::seconds(10), &status);
        EXPECT_EQ(FailureReason::None, status.reason) << mode;
        EXPECT_EQ("58", whole.humidity) << mode;

        // Both ends are included: the first cut keeps no byte of the row, the last keeps all of it
        // except the line end. A cut after the 5 of the final "58" would pass for a humidity of 5
        // if unfinished lines were parsed.
        for (size_t cut = kCutTitles.size(); cut <= kCutTitles.size() + kCutRow.size(); ++cut) {
            SCOPED_TRACE(mode + std::to_string(cut));
            const Observation observation = FetchRegion(FetchObservationLines,
                StationSettings(mode + std::to_string(cut), station), "", config, nullptr,
                std::chrono::seconds(10), &status);
            // The station stays not found even when its name arrived whole, because the name
            // counts only as part of a finished row.
            EXPECT_FALSE(observation.stationFound);
            EXPECT_EQ("N/A", observation.temperatureDecimals);
            EXPECT_EQ("", observation.temperature);
            EXPECT_EQ("N/A", observation.humidity);
            EXPECT_EQ("N/A", observation.wind);
            EXPECT_EQ("N/A", observation.windDirection);
            // Cut before the row's first byte, the file looks whole.
            EXPECT_EQ(cut == kCutTitles.size() ? FailureReason::StationMissing
                                               : FailureReason::ConnectionFailed,
                status.reason);
        }
    }
}

// The reasons as the real request meets them, against the loopback server.
TEST(ObservationDownload, ServerAnswersGiveTheirReasons)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ServerConfig config;
    config.url = server.Url();
    const wxString station = wxString::FromUTF8("Almería, Aeropuerto");
    struct Case {
        const char* region;
        std::string body;
        FailureReason reason;
        int httpStatus;
    };
    const std::string page = "<!DOCTYPE html>\r\n<html><body>Mantenimiento</body></html>";
    // The region 8001 gets an ordinary answer, and the other regions name what the server does
    // instead. The same page gives NotAgencyData with a 200, where the content decides, and
    // HttpStatus with a 503, where the status does.
    const Case cases[] = {
        { "8001", kCutTitles + kCutRow + kCutAfter, FailureReason::None, 200 },
        { "8001", kCutTitles + kCutAfter, FailureReason::StationMissing, 200 },
        { "8001", page + "\r\n", FailureReason::NotAgencyData, 200 },
        { "no-length", page, FailureReason::NotAgencyData, 200 }, // cut, but a page all the same
        { "status-503", page, FailureReason::HttpStatus, 503 },
        // Followed to the moved file, which is the page here.
        { "status-301", page, FailureReason::NotAgencyData, 200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region + (" " + c.body.substr(0, 20)));
        ASSERT_TRUE(server.SetBody(c.body));
        DownloadStatus status;
        FetchRegion(FetchObservationLines, StationSettings(c.region, station), "", config, nullptr,
            std::chrono::seconds(10), &status);
        EXPECT_EQ(c.reason, status.reason);
        // This is the status of the last answer, so the followed redirect shows 200 and not 301.
        EXPECT_EQ(c.httpStatus, status.httpStatus);
    }
}
