/*
 * Runs the whole path from feed request to station level against a server held in memory. StandIn
 * answers by path and records the requests, Rig adds a scratch folder and a clock that tests move
 * by hand, and StationWarningsOf turns a province's download into one station's answer. The tests
 * pin down which failures still leave a level, when a kept file replaces a request, and when kept
 * files stop counting. Time passes just by changing Rig::now, so freshness and expiry need no
 * waiting.
 */
#include "weather/warnings/WarningDownload.h"

#include "support/ScratchFolder.h"
#include "weather/source/AgencyTime.h"

#include "WarningFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const char* const kFeed = "/documentos_d/eltiempo/prediccion/avisos/rss/CAP_AFAP6114_RSS.xml";
// Ends in the publication time and the warning's name. The cache is asked by the name alone,
// "AFAZ611402ATTA3119", while the time tells one publication from the next.
const char* const kCap = "/documentos_d/eltiempo/prediccion/avisos/cap/"
                         "Z_CAP_C_LEMM_20260830090212_AFAZ611402ATTA3119.xml";
// The same moment as the 20260830090212 in kCap, two hours earlier because it is in GMT.
const char* const kLastModified = "Sun, 30 Aug 2026 07:02:12 GMT";

std::time_t Morning()
{
    return *ParseOpenDataTime("2026-08-31T10:00:00+02:00");
}

struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;
};

// The max-age of 60 seconds sets how long the feed counts as fresh, and the Last-Modified text
// must come back unchanged in If-Modified-Since.
Reply Ok(const std::string& body)
{
    Reply reply;
    reply.body = body;
    reply.headers = { "Cache-Control: max-age=60", std::string("Last-Modified: ") + kLastModified };
    return reply;
}

// Sends no Last-Modified, so a 304 confirms the kept feed without giving a new date.
Reply Status(int status)
{
    Reply reply;
    reply.status = status;
    reply.headers = { "Cache-Control: max-age=60" };
    return reply;
}

// A server in a function: answers each path with its reply (404 for any
// other), and notes what was asked.
struct StandIn {
    std::map<std::string, Reply> replies;
    // In order of asking, so tests can index it: the feed comes first, then the CAP file it links.
    std::vector<ObservationRequest> asked;

    // The returned function points back to this object, which must outlive it. It also reads
    // replies at each call, so a test can swap an answer between two rounds.
    ForecastBytesFetcher Fetcher()
    {
        return [this](const ObservationRequest& request, const ByteSink& sink,
                   DownloadStatus* status) {
            // Noted before the lookup, so requests answered with 404 are counted too.
            asked.push_back(request);
            const auto found = replies.find(request.target);
            const Reply reply = found == replies.end() ? Status(404) : found->second;
            *status = DownloadStatus();
            status->httpStatus = reply.status;
            // The status line goes through the header callback first, then the other headers, all
            // before any byte of the body.
            request.header("HTTP/1.1 " + std::to_string(reply.status) + " X");
            for (const std::string& line : reply.headers)
                request.header(line);
            // A 304 also ends as a failed fetch with reason HttpStatus; the caller has to
            // recognise it by httpStatus.
            if (reply.status != 200) {
                status->reason = FailureReason::HttpStatus;
                return false;
            }
            status->bytesReceived = reply.body.size();
            // An empty body succeeds without touching the sink; otherwise the sink decides, and
            // its refusal fails the download.
            return reply.body.empty() || sink(reply.body.data(), reply.body.size());
        };
    }

    std::size_t AskedFor(const std::string& target) const
    {
        std::size_t count = 0;
        for (const ObservationRequest& request : asked)
            count += request.target == target ? 1 : 0;
        return count;
    }
};

// What has to last from one round to the next: kept files, server and clock.
struct Rig {
    ScratchFolder folder;
    StandIn server;
    std::time_t now = Morning();

    StationWarnings Get(const wxString& municipality = "14021", const wxString& zone = "")
    {
        // Built anew for each call, so whatever a later round still knows came from the folder and
        // not from memory. The clock is a lambda that reads now when called, which lets a test
        // move it.
        WarningDownloads downloads(
            WarningCache(folder.Path()), server.Fetcher(), [this] { return now; });
        // The province's warnings belong to downloads, so the station's answer is worked out while
        // that object is still alive.
        return StationWarningsOf(
            municipality, zone, downloads.Get(municipality, ObservationRequest()), downloads.Now());
    }
};

} // namespace

TEST(WarningDownload, FeedAndCapFilesGiveTheLevel)
{
    // Unknown comes in two kinds. With one counted, a warning exists but neither its file nor its
    // title gives a level; with none counted, the feed itself could not be used. The link to
    // another path belongs to the second kind: its title says amarillo, yet the answer is Unknown
    // and the link is not requested.
    const struct {
        const char* name;
        std::map<std::string, Reply> replies;
        WarningLevel level;
        std::size_t counted;
    } cases[] = {
        { "orange",
            { { kFeed, Ok(WarningFixture("feed-cordoba.xml")) },
                { kCap, Ok(WarningFixture("cap-orange.xml")) } },
            WarningLevel::Orange, 1 },
        { "the no-warnings feed", { { kFeed, Ok(WarningFixture("feed-none.xml")) } },
            WarningLevel::None, 0 },
        // The title says orange: known though the file is not.
        { "CAP file answers 404", { { kFeed, Ok(WarningFixture("feed-cordoba.xml")) } },
            WarningLevel::Orange, 1 },
        { "CAP file answers 404, no level in the title",
            { { kFeed,
                Ok(FeedXml({ { "Aviso. Temperaturas", CapLinkOf("AFAZ611402ATTA3119") } })) } },
            WarningLevel::Unknown, 1 },
        { "CAP file unreadable",
            { { kFeed, Ok(WarningFixture("feed-cordoba.xml")) }, { kCap, Ok("<alert>cut") } },
            WarningLevel::Orange, 1 },
        { "feed answers 503", { { kFeed, Status(503) } }, WarningLevel::Unknown, 0 },
        { "feed unreadable", { { kFeed, Ok("<rss><channel><item>") } }, WarningLevel::Unknown, 0 },
        { "a link to another path",
            { { kFeed,
                Ok(FeedXml({ { "Aviso. Nivel amarillo. Vientos",
                    "https://www.aemet.es/documentos_d/other/Z_CAP_C_LEMM_20260830090212_"
                    "AFAZ611402VIVA3119.xml" } })) } },
            WarningLevel::Unknown, 0 },
    };
    for (const auto& c : cases) {
        Rig run;
        run.server.replies = c.replies;
        const StationWarnings warnings = run.Get();
        EXPECT_EQ(c.level, warnings.level) << c.name;
        EXPECT_EQ(c.counted, warnings.counted.size()) << c.name;
        // One request even when the feed fails: a round does not retry.
        EXPECT_EQ(1u, run.server.AskedFor(kFeed)) << c.name;
        // A find result of 0 means that the target begins with the warnings folder.
        for (const ObservationRequest& asked : run.server.asked)
            EXPECT_EQ(0u, asked.target.find("/documentos_d/eltiempo/prediccion/avisos/")) << c.name;
    }
}

TEST(WarningDownload, StationsOfAProvinceShareOneFeed)
{
    Rig run;
    run.server.replies = { { kFeed, Ok(WarningFixture("feed-cordoba.xml")) },
        { kCap, Ok(WarningFixture("cap-orange.xml")) } };
    // One object for both stations, unlike Rig::Get, because the sharing under test happens inside
    // it.
    WarningDownloads downloads(
        WarningCache(run.folder.Path()), run.server.Fetcher(), [&] { return run.now; });
    // This reference is still used after the next Get, so a second call must not move the stored
    // result.
    const ProvinceWarnings& cordoba = downloads.Get("14021", ObservationRequest());
    const ProvinceWarnings& lucena = downloads.Get("14038", ObservationRequest());
    // The same address, not just equal contents: 14021 and 14038 both begin with province 14.
    EXPECT_EQ(&cordoba, &lucena);
    EXPECT_EQ(1u, run.server.AskedFor(kFeed));
    EXPECT_EQ(1u, run.server.AskedFor(kCap));
    // Another zone of the same feed: nothing counts there.
    EXPECT_EQ(WarningLevel::None, StationWarningsOf("14038", "611403", lucena, run.now).level);
    EXPECT_EQ(WarningLevel::Orange, StationWarningsOf("14038", "611402", lucena, run.now).level);
}

// The feed is kept like a forecast: nothing is asked while fresh by its
// max-age, then If-Modified-Since, and a 304 serves the kept feed. The CAP
// file is fetched once and kept until the warning expires.
TEST(WarningDownload, KeptFeedNotModifiedAndKeptCap)
{
    Rig run;
    run.server.replies = { { kFeed, Ok(WarningFixture("feed-cordoba.xml")) },
        { kCap, Ok(WarningFixture("cap-orange.xml")) } };
    EXPECT_EQ(WarningLevel::Orange, run.Get().level);
    EXPECT_EQ(2u, run.server.asked.size());
    // Nothing is kept yet, so there is no date to send.
    EXPECT_TRUE(run.server.asked[0].headers.empty());

    run.now += 59; // fresh: nothing asked
    EXPECT_EQ(WarningLevel::Orange, run.Get().level);
    EXPECT_EQ(2u, run.server.asked.size());

    // 61 seconds after the first download, one past the max-age.
    run.now += 2;
    run.server.replies[kFeed] = Status(304);
    const StationWarnings confirmed = run.Get();
    EXPECT_EQ(WarningLevel::Orange, confirmed.level);
    EXPECT_TRUE(confirmed.fromCache);
    // Stops here if the third request is missing, since the next lines index it.
    ASSERT_EQ(3u, run.server.asked.size());
    EXPECT_EQ(kFeed, run.server.asked[2].target);
    ASSERT_EQ(1u, run.server.asked[2].headers.size());
    EXPECT_EQ(std::string("If-Modified-Since: ") + kLastModified, run.server.asked[2].headers[0]);
    EXPECT_EQ(1u, run.server.AskedFor(kCap)); // kept

    // A republished file (a new time in its name) is fetched again.
    run.now += 120;
    // The title still says naranja while the new file says rojo, so the Red expected below shows
    // that a file that was read wins over the title.
    run.server.replies[kFeed] = Ok(FeedXml({ { "Aviso. Nivel naranja. Temperaturas",
        CapLinkOf("AFAZ611402ATTA3119", "20260831080000") } }));
    const std::string republished = "/documentos_d/eltiempo/prediccion/avisos/cap/"
                                    "Z_CAP_C_LEMM_20260831080000_AFAZ611402ATTA3119.xml";
    CapCase red;
    red.severity = "Extreme";
    red.level = "rojo";
    run.server.replies[republished] = Ok(CapXml(red));
    EXPECT_EQ(WarningLevel::Red, run.Get().level);
    EXPECT_EQ(1u, run.server.AskedFor(republished));
}

// A failed request may use the last good feed while it is recent, never
// past half an hour: then the answer is unknown, not a stale "none".
TEST(WarningDownload, LastGoodFeedServesForHalfAnHourOnly)
{
    Rig run;
    run.server.replies = { { kFeed, Ok(WarningFixture("feed-none.xml")) } };
    EXPECT_EQ(WarningLevel::None, run.Get().level);

    run.server.replies[kFeed] = Status(503);
    // 1740 seconds after the download, one minute inside the limit.
    run.now += 29 * 60;
    const StationWarnings recent = run.Get();
    EXPECT_EQ(WarningLevel::None, recent.level);
    EXPECT_TRUE(recent.fromCache);

    // 31 minutes after the download. The failed request two minutes ago did not restart the half
    // hour, or the kept feed would still serve.
    run.now += 2 * 60;
    const StationWarnings old = run.Get();
    EXPECT_EQ(WarningLevel::Unknown, old.level);
    EXPECT_EQ(FailureReason::HttpStatus, old.reason);
    EXPECT_EQ(503, old.httpStatus);
}

TEST(WarningDownload, ExpiredCapFilesLeaveTheStateFolder)
{
    Rig run;
    run.server.replies = { { kFeed, Ok(WarningFixture("feed-cordoba.xml")) },
        { kCap, Ok(WarningFixture("cap-orange.xml")) } };
    run.Get();
    const WarningCache cache(run.folder.Path());
    // Proves that the file was kept, so that its absence at the end means removal.
    ASSERT_TRUE(cache.LoadCap("AFAZ611402ATTA3119"));

    // Eleven hours after Morning(). The file goes during an ordinary Get; no separate clean-up
    // call is made.
    run.now = *ParseOpenDataTime("2026-08-31T21:00:00+02:00");
    run.server.replies[kFeed] = Ok(WarningFixture("feed-none.xml"));
    EXPECT_EQ(WarningLevel::None, run.Get().level);
    EXPECT_FALSE(wxFileExists(cache.CapPathOf("AFAZ611402ATTA3119")));
}

TEST(WarningDownload, ZonesOfTheKeptFilesForOptions)
{
    Rig run;
    run.server.replies = { { kFeed, Ok(WarningFixture("feed-cordoba.xml")) },
        { kCap, Ok(WarningFixture("cap-orange.xml")) } };
    run.Get();
    const WarningCache cache(run.folder.Path());
    // Number and name come from the kept CAP file. The call takes the cache, a province and a time
    // but no fetcher, so listing zones asks the server nothing.
    EXPECT_EQ(std::vector<wxString> { wxString::FromUTF8("611402 Campiña cordobesa") },
        KeptWarningZones(cache, "14", run.now));
    EXPECT_TRUE(KeptWarningZones(cache, "28", run.now).empty());
    EXPECT_TRUE(
        KeptWarningZones(cache, "14", *ParseOpenDataTime("2026-09-01T00:00:00+02:00")).empty());
}
