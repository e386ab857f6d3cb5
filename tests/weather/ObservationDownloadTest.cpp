/*
 * Runs the download and parse step without a network: FakeFetch stands in for the fetcher, hands
 * fixed lines to the sink and records the request and how many lines were taken. The tests then
 * look at both ends, the request that went out and the Observation that came back. Without a
 * region or station, or without a body, that Observation must keep its initial values.
 */
#include "weather/ObservationDownload.h"

#include "app/Settings.h"
#include "support/ScopedNumericLocale.h"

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

// The values of an Observation nothing was parsed into. The whole-degree temperature starts empty,
// unlike the other texts, which start as N/A.
void ExpectInitialValues(const Observation& observation)
{
    EXPECT_FALSE(observation.stationFound);
    for (const wxString& text : { observation.location, observation.observationPoint,
             observation.observationTime, observation.temperatureDecimals, observation.humidity,
             observation.wind, observation.windDirection })
        EXPECT_EQ("N/A", text);
    EXPECT_EQ("", observation.temperature);
}

// Serves fixed lines as the body and records what it was asked for.
struct FakeFetch {
    std::vector<std::string> body;
    bool yieldsBody = true;
    int calls = 0;
    size_t linesTaken = 0;
    ObservationRequest request;

    // The returned function keeps a pointer to this object, so the fake must outlive it and must
    // not be moved meanwhile.
    ObservationFetcher Fetcher()
    {
        return [this](const ObservationRequest& r, const LineSink& sink) {
            ++calls;
            request = r;
            // The call is counted before this, so a test can tell "asked, but no body" from "not
            // asked at all".
            if (!yieldsBody)
                return false;
            for (const std::string& line : body) {
                // Counted before the sink is called, so the line at which the sink says stop is
                // included.
                ++linesTaken;
                if (!sink(line))
                    break;
            }
            // A sink that stops early is still a successful fetch.
            return true;
        };
    }
};

// The accented letters are single Latin-1 bytes, not UTF-8. The Almería literal is cut after \xED
// because the "a" that follows is a hex digit and would be read as part of the escape.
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
        fake.body = kBody;
        ExpectInitialValues(
            DownloadAndParseWith(fake.Fetcher(), settings, "es_ES", ServerConfig()));
        EXPECT_EQ(0, fake.calls);

        // The real download returns before it would touch the network.
        ExpectInitialValues(DownloadAndParse(settings, "es_ES", ServerConfig()));
    }
}

TEST(ObservationDownload, RequestCarriesTheCallersValues)
{
    FakeFetch fake;
    ServerConfig server;
    server.url = "http://127.0.0.1:8080";
    const std::atomic<bool> cancel { false };
    DownloadAndParseWith(fake.Fetcher(), StationSettings("al", wxString::FromUTF8("Almería")),
        "es_ES", server, &cancel, std::chrono::milliseconds(1500));
    ASSERT_EQ(1, fake.calls);
    EXPECT_EQ("al", fake.request.regionCode);
    EXPECT_EQ("es_ES", fake.request.acceptLanguage);
    EXPECT_EQ("http://127.0.0.1:8080", fake.request.server.url);
    EXPECT_EQ(std::chrono::milliseconds(1500), fake.request.timeout);
    // Compares addresses: the request has to carry the caller's own flag, as a copy would not
    // notice a later cancel.
    EXPECT_EQ(&cancel, fake.request.cancel);
}

TEST(ObservationDownload, DecodesParsesAndStopsAtTheStation)
{
    FakeFetch fake;
    fake.body = kBody;
    // In the Almería row 12.3 is the temperature, 7.2 the wind, NO its direction and the last
    // field, 85.5, the humidity. The whole-degree value becomes 12, and "hora oficial" is dropped
    // from the time.
    const Observation observation = DownloadAndParseWith(
        fake.Fetcher(), StationSettings("al", wxString::FromUTF8("Almería")), "", ServerConfig());
    EXPECT_TRUE(observation.stationFound);
    EXPECT_EQ(wxString::FromUTF8("Almería"), observation.location);
    EXPECT_EQ("25/05/2024 14:00", observation.observationTime);
    EXPECT_EQ("12.3", observation.temperatureDecimals);
    EXPECT_EQ("12", observation.temperature);
    EXPECT_EQ("85.5", observation.humidity);
    EXPECT_EQ("7.2", observation.wind);
    EXPECT_EQ("NO", observation.windDirection);
    // Update time, blank line, header and Almería make four; the fifth line, Níjar, is not asked
    // for.
    EXPECT_EQ(4u, fake.linesTaken);
}

TEST(ObservationDownload, NoBodyKeepsTheInitialValues)
{
    FakeFetch fake;
    fake.yieldsBody = false;
    ExpectInitialValues(DownloadAndParseWith(
        fake.Fetcher(), StationSettings("al", wxString::FromUTF8("Almería")), "", ServerConfig()));
    EXPECT_EQ(1, fake.calls);
}

TEST(ObservationDownload, HumidityAndWindGetTheDecimalComma)
{
    // The body is the same as in the test above; only the numeric locale differs, and the dots
    // become commas. The whole-degree temperature has no decimals and stays 12.
    ScopedNumericLocale spanish("es_ES");
    ASSERT_TRUE(spanish.IsOk()) << "Spanish locale is missing; run scripts/setup-debian.sh --test";
    FakeFetch fake;
    fake.body = kBody;
    const Observation observation = DownloadAndParseWith(
        fake.Fetcher(), StationSettings("al", wxString::FromUTF8("Almería")), "", ServerConfig());
    EXPECT_EQ("12,3", observation.temperatureDecimals);
    EXPECT_EQ("12", observation.temperature);
    EXPECT_EQ("85,5", observation.humidity);
    EXPECT_EQ("7,2", observation.wind);
    EXPECT_EQ("NO", observation.windDirection);
}
