/*
 * Drives forecast downloads with a fixed or hand-moved clock and, except in the last test, without
 * a network. Most tests script the replies, call Get with a municipality code, and judge the
 * result's origin or reason and often the number of requests. A copy passes from one downloader to
 * the next through the scratch folder, so a test that builds a new downloader for each call
 * exercises the kept file, while one that keeps its downloader exercises what that object
 * remembers. StationForecastOf then picks a station's days from the fetched result.
 */
#include "weather/source/ForecastDownload.h"
#include "weather/source/ForecastReader.h"

#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "weather/source/AgencyTime.h"

#include "ForecastFixture.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>

#include <string>
#include <vector>

namespace {

std::string Fixture(const char* name)
{
    return ForecastFixture(name);
}

// 17 December 2026, 10:00 on the peninsula: the fixtures' first day.
// (A function: the agency's clock is not set up before main.)
std::time_t Morning()
{
    // The peninsula is an hour ahead of UTC in December, so this is 09:00 UTC. The fields form a
    // valid date, so there is a value to dereference.
    return *OfficialFieldsToUtc(2026, 12, 17, 10, 0, 0, "");
}
const char* const kLastModified = "Thu, 17 Dec 2026 08:12:33 GMT";

// A server in a function: answers each request with the next reply, and
// notes what was asked.
struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;
    FailureReason failure = FailureReason::None; // a transfer failure instead
};

// Fetcher() returns a function that points back to this object, so a StandIn must be declared
// before the downloads that use it and must not move.
struct StandIn {
    std::vector<Reply> replies;
    std::vector<ObservationRequest> asked;

    ForecastBytesFetcher Fetcher()
    {
        return [this](const ObservationRequest& request, const ByteSink& sink,
                   DownloadStatus* status) {
            asked.push_back(request);
            // The nth request takes the nth reply. One request too many makes at() throw, which
            // fails the test even where nothing counts the requests.
            const Reply reply = replies.at(asked.size() - 1);
            *status = DownloadStatus();
            if (reply.failure != FailureReason::None) {
                status->reason = reply.failure;
                return false;
            }
            status->httpStatus = reply.status;
            // Header lines go out before the status is judged, so the receiver sees the
            // Cache-Control of a 304 as well as that of a 200.
            if (request.header) {
                request.header("HTTP/1.1 " + std::to_string(reply.status) + " X");
                for (const std::string& line : reply.headers)
                    request.header(line);
            }
            // A 304 ends here too, reported as a failure with HttpStatus, so the receiver has to
            // recognise it by httpStatus.
            if (reply.status != 200) {
                status->reason = FailureReason::HttpStatus;
                return false;
            }
            status->bytesReceived = reply.body.size();
            // In pieces, as a transfer gives them.
            for (std::size_t at = 0; at < reply.body.size(); at += 4096) {
                // The last piece is what remains: 10000 bytes go out as 4096, 4096 and 1808. A
                // sink that returns false ends the transfer early, and that still counts as
                // success.
                if (!sink(reply.body.data() + at,
                        std::min<std::size_t>(4096, reply.body.size() - at)))
                    return true;
            }
            return true;
        };
    }
};

Reply Ok(const std::string& body, long maxAge = 1200)
{
    Reply reply;
    reply.body = body;
    reply.headers = { "Cache-Control: max-age=" + std::to_string(maxAge),
        std::string("Last-Modified: ") + kLastModified };
    return reply;
}

// It has neither body nor Last-Modified: the forecast must come from the kept copy, and the
// max-age here starts a new period.
Reply NotModified()
{
    Reply reply;
    reply.status = 304;
    reply.headers = { "Cache-Control: max-age=1200" };
    return reply;
}

bool HasHeader(const ObservationRequest& request, const std::string& line)
{
    for (const std::string& header : request.headers) {
        if (header == line)
            return true;
    }
    return false;
}

} // namespace

// Three updates in a row share the kept copy: no request while it is fresh,
// then If-Modified-Since, and a 304 serves the copy again.
TEST(ForecastDownload, KeptCopyThenNotModified)
{
    ScratchFolder folder;
    StandIn server;
    server.replies = { Ok(Fixture("morning-iso-8859-15.xml")), NotModified() };
    std::time_t now = Morning();
    // Each call builds a new downloader on the same folder, so the forecast can pass between calls
    // only through the file there. The clock captures now by reference and follows the changes
    // below.
    const auto download = [&] {
        ForecastDownloads downloads(
            ForecastCache(folder.Path()), server.Fetcher(), [&] { return now; });
        return downloads.Get("28005", ObservationRequest());
    };

    ForecastFetch first = download();
    ASSERT_TRUE(first.forecast);
    EXPECT_EQ(ForecastOrigin::Downloaded, first.origin);
    ASSERT_EQ(1u, server.asked.size());
    EXPECT_EQ("/xml/municipios/localidad_28005.xml", server.asked[0].target);
    EXPECT_TRUE(server.asked[0].headers.empty());

    now += 1199; // still fresh: nothing is asked
    ForecastFetch kept = download();
    ASSERT_TRUE(kept.forecast);
    EXPECT_EQ(ForecastOrigin::Kept, kept.origin);
    EXPECT_EQ(1u, server.asked.size());

    now += 2;
    ForecastFetch confirmed = download();
    ASSERT_TRUE(confirmed.forecast);
    EXPECT_EQ(ForecastOrigin::NotModified, confirmed.origin);
    ASSERT_EQ(2u, server.asked.size());
    EXPECT_TRUE(HasHeader(server.asked[1], std::string("If-Modified-Since: ") + kLastModified));
    EXPECT_EQ(first.forecast->place, confirmed.forecast->place);

    // The 304 made it fresh again for its max-age.
    now += 600;
    // This is 1801 seconds after the download but 600 after the 304. Counting the 1200 seconds
    // from the download would ask again and find no third reply.
    EXPECT_EQ(ForecastOrigin::Kept, download().origin);
    EXPECT_EQ(2u, server.asked.size());

    const StationForecast station = StationForecastOf("28005", confirmed, now);
    EXPECT_TRUE(station.Available());
    EXPECT_TRUE(station.fromCache);
    EXPECT_EQ(304, station.httpStatus);
}

TEST(ForecastDownload, StationsSharingAMunicipalityShareOneDownload)
{
    ScratchFolder folder;
    StandIn server;
    // With max-age 0 both files are stale at once, so the third Get cannot be served by a fresh
    // file. It gets what this downloader already holds for 28005, and a third request would throw.
    server.replies
        = { Ok(Fixture("morning-iso-8859-15.xml"), 0), Ok(Fixture("arucas-iso-8859-15.xml"), 0) };
    ForecastDownloads downloads(
        ForecastCache(folder.Path()), server.Fetcher(), [] { return Morning(); });
    EXPECT_TRUE(downloads.Get("28005", ObservationRequest()).forecast);
    EXPECT_TRUE(downloads.Get("35006", ObservationRequest()).forecast);
    EXPECT_TRUE(downloads.Get("28005", ObservationRequest()).forecast);
    EXPECT_EQ(2u, server.asked.size());
}

// Whatever goes wrong gives no forecast and a reason, and a bad answer
// never replaces the kept copy.
TEST(ForecastDownload, FailuresGiveNoForecast)
{
    const std::string whole = Fixture("morning-iso-8859-15.xml");
    Reply refused;
    refused.failure = FailureReason::ConnectionFailed;
    Reply unavailable;
    unavailable.status = 503;
    // The reason tells a failed transfer from bad content, and the problem is the reader's own
    // word, empty when no body was read. The too large body is a complete file followed by spaces,
    // which XML allows, so its length alone is refused: it passes kMaxForecastBytes by the
    // fixture's size.
    const struct {
        const char* name;
        Reply reply;
        FailureReason reason;
        const char* problem;
    } cases[] = {
        { "cut", Ok(whole.substr(0, whole.size() - 100)), FailureReason::NotAgencyData, "not-xml" },
        { "too large", Ok(whole + std::string(kMaxForecastBytes, ' ')),
            FailureReason::NotAgencyData, "too-large" },
        { "hostile", Ok("<!DOCTYPE r [<!ENTITY a \"a\">]><r>&a;</r>"), FailureReason::NotAgencyData,
            "doctype" },
        { "refused", refused, FailureReason::ConnectionFailed, "" },
        { "503", unavailable, FailureReason::HttpStatus, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder, so the Load below finds a file only if this
        // case's bad answer was saved.
        ScratchFolder folder;
        StandIn server;
        server.replies = { c.reply };
        ForecastDownloads downloads(
            ForecastCache(folder.Path()), server.Fetcher(), [] { return Morning(); });
        const ForecastFetch fetched = downloads.Get("28005", ObservationRequest());
        EXPECT_FALSE(fetched.forecast);
        EXPECT_EQ(c.reason, fetched.reason);
        EXPECT_EQ(c.problem, fetched.problem);
        EXPECT_FALSE(ForecastCache(folder.Path()).Load("28005"));
        const StationForecast station = StationForecastOf("28005", fetched, Morning());
        EXPECT_FALSE(station.Available());
        EXPECT_EQ(c.reason, station.reason);
    }
}

TEST(ForecastDownload, StaleFileGivesNoDays)
{
    ScratchFolder folder;
    StandIn server;
    server.replies = { Ok(Fixture("morning-iso-8859-15.xml")) };
    ForecastDownloads downloads(
        ForecastCache(folder.Path()), server.Fetcher(), [] { return Morning(); });
    // One fetch serves both dates below, because the days are chosen by the time given to
    // StationForecastOf and not by the download time.
    const ForecastFetch& fetched = downloads.Get("28005", ObservationRequest());
    // A week on, no day of the file is today.
    const StationForecast stale = StationForecastOf("28005", fetched, Morning() + 7 * 86400);
    EXPECT_FALSE(stale.Available());
    EXPECT_FALSE(stale.tomorrow);
    // The file was read without trouble, so the reason is its age: the date asked for is 24
    // December, and the fixture ends on the 23rd.
    EXPECT_EQ(FailureReason::Stale, stale.reason);

    const StationForecast today = StationForecastOf("28005", fetched, Morning());
    ASSERT_TRUE(today.Available());
    EXPECT_EQ("2026-12-17", today.today->date);
    ASSERT_TRUE(today.tomorrow);
    EXPECT_EQ("2026-12-18", today.tomorrow->date);
    EXPECT_EQ(wxString::FromUTF8("Alcalá de Henares"), today.place);
}

TEST(ForecastDownload, CacheFileSurvivesOnlyWhole)
{
    ScratchFolder folder;
    const ForecastCache cache(folder.Path());
    CachedForecast saved;
    saved.body = Fixture("morning-iso-8859-15.xml");
    saved.fetchedAt = Morning();
    saved.maxAgeSeconds = 1200;
    saved.lastModified = kLastModified;
    ASSERT_TRUE(cache.Save("28005", saved));
    const std::optional<CachedForecast> loaded = cache.Load("28005");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(saved.body, loaded->body);
    EXPECT_EQ(saved.fetchedAt, loaded->fetchedAt);
    EXPECT_EQ(1200, loaded->maxAgeSeconds);
    EXPECT_EQ(kLastModified, loaded->lastModified);
    // The copy is fresh from fetchedAt up to, but not including, fetchedAt + 1200. A time before
    // the fetch is refused as well, or a clock set back would stretch the copy's life.
    EXPECT_TRUE(loaded->FreshAt(Morning() + 1199));
    EXPECT_FALSE(loaded->FreshAt(Morning() + 1200));
    EXPECT_FALSE(loaded->FreshAt(Morning() - 60)); // the clock went back

    // Cut short: not used.
    wxFFile file(cache.PathOf("28005"), "rb");
    std::string bytes(file.Length(), '\0');
    file.Read(&bytes[0], bytes.size());
    file.Close();
    // This must be the name PathOf gives, or the whole file would stay in place and still load.
    // The start of the file is intact, so the loss of the last ten bytes has to be noticed.
    folder.Write("forecast-28005.cache", bytes.substr(0, bytes.size() - 10));
    EXPECT_FALSE(cache.Load("28005"));
    // No file for a code that is not one.
    EXPECT_TRUE(cache.PathOf("../x1").empty());
    EXPECT_FALSE(cache.Save("2800", saved));
}

// Through the real HTTP layer: the server's Cache-Control and Last-Modified
// headers are read, If-Modified-Since is sent, and its 304 serves the copy.
TEST(ForecastDownload, LoopbackServerAnswers304)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBodyFor("forecast", Fixture("morning-iso-8859-15.xml")));
    ASSERT_TRUE(server.Route("forecast", "conditional"));
    ASSERT_TRUE(server.SetHeadersFor(
        "forecast", std::string("Cache-Control: max-age=0\r\nLast-Modified: ") + kLastModified));
    ScratchFolder folder;
    ObservationRequest base;
    base.server.url = server.Url();
    base.timeout = std::chrono::seconds(10);
    // The clock stands still, but with max-age=0 the copy is stale in the very second it was
    // fetched, so the second call has to ask the server.
    const auto download = [&] {
        ForecastDownloads downloads(
            ForecastCache(folder.Path()), FetchObservationBytes, [] { return Morning(); });
        return downloads.Get("28005", base);
    };
    const ForecastFetch first = download();
    ASSERT_TRUE(first.forecast) << first.problem;
    EXPECT_EQ(ForecastOrigin::Downloaded, first.origin);
    EXPECT_EQ(200, first.httpStatus);
    const ForecastFetch second = download();
    ASSERT_TRUE(second.forecast) << second.problem;
    EXPECT_EQ(ForecastOrigin::NotModified, second.origin);
    EXPECT_EQ(304, second.httpStatus);
    // No body came the second time, so the forecast was read from the file the first call left.
    EXPECT_EQ(0u, second.bytes);
    EXPECT_NE(std::string::npos,
        server.LastRequest().find(std::string("If-Modified-Since: ") + kLastModified));
    const std::vector<std::string> lines = server.RequestLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("GET /xml/municipios/localidad_28005.xml HTTP/1.0", lines[0]);
}
