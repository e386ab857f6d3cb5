/*
 * Gets the warnings of a province in one update and hands them to the stations that share it. Get
 * remembers one result a province; Fetch takes the feed from the cache or the server, checks it
 * with its links, and lets Cap add the message of each warning. StationWarningsOf then filters
 * that result for one station. The limit on CAP requests and their time is shared by all provinces
 * of a WarningDownloads, so a new update needs a new object.
 */
#include "weather/warnings/WarningDownload.h"

#include "weather/source/AgencyAddress.h"
#include "weather/source/AnswerFreshness.h"
#include "weather/warnings/WarningAddress.h"
#include "weather/warnings/WarningFeedReader.h"

#include <algorithm>
#include <utility>

namespace {

// More CAP files than a province ever has at once, and the time they may
// take together.
constexpr int kMaxCapRequests = 80;
constexpr std::chrono::seconds kCapTimeBudget { 90 };

// One request's outcome; body can hold part of an answer when ok is false, so it is used only
// after ok.
struct Answer {
    bool ok = false;
    std::string body;
    DownloadStatus status;
    AnswerFreshness freshness;
    bool tooLarge = false;
};

// Sends one request and gathers its body up to `limit` bytes; a body of exactly `limit` still
// passes. The request is a copy, so the caller's keeps its own header callback. Both callbacks
// write to the local answer, so they must not run after fetch returns.
Answer Ask(const ForecastBytesFetcher& fetch, ObservationRequest request, std::size_t limit)
{
    Answer answer;
    request.trustedDomain = kAgencyDomain;
    request.header = [&answer](const std::string& line) { answer.freshness.Header(line); };
    answer.ok = fetch(
        request,
        [&answer, limit](const char* data, std::size_t size) {
            if (answer.body.size() + size > limit) {
                answer.tooLarge = true;
                return false; // refused before any parsing
            }
            answer.body.append(data, size);
            return true;
        },
        &answer.status);
    return answer;
}

} // namespace

WarningDownloads::WarningDownloads(
    const WarningCache& cache, ForecastBytesFetcher fetch, std::function<std::time_t()> now)
    : m_cache(cache)
    , m_fetch(std::move(fetch))
    , m_now(std::move(now))
    , m_started(std::chrono::steady_clock::now())
{
}

const ProvinceWarnings& WarningDownloads::Get(
    const wxString& municipality, const ObservationRequest& base)
{
    // Municipalities 14021 and 14001 share one entry, as both begin with 14. A failed result is
    // remembered too, so the other stations do not ask again. The reference returned stays valid
    // while later provinces are added, because a std::map does not move its entries.
    const std::string key
        = base.server.url.utf8_string() + "\n" + municipality.Left(2).utf8_string();
    auto found = m_done.find(key);
    if (found == m_done.end())
        found = m_done.emplace(key, Fetch(municipality, base)).first;
    return found->second;
}

ProvinceWarnings WarningDownloads::Fetch(
    const wxString& municipality, const ObservationRequest& base)
{
    ProvinceWarnings result;
    const std::string path = WarningFeedPath(municipality);
    if (path.empty()) {
        result.reason = FailureReason::NotAgencyData;
        result.problem = "bad-code";
        return result;
    }
    const std::time_t now = m_now();
    // Once per object, before the first look into the cache.
    if (!m_cleaned) {
        m_cache.RemoveExpired(now);
        m_cleaned = true;
    }
    const wxString province = municipality.Left(2);
    std::optional<CachedForecast> kept = m_cache.LoadFeed(province);
    std::string body;
    bool save = false;
    if (kept && kept->FreshAt(now)) {
        body = kept->body;
        result.fromCache = true;
    } else {
        ObservationRequest request = base;
        request.target = path;
        request.headers.clear();
        // Sent only with a kept copy at hand, since a 304 brings no body and needs one to fall
        // back on.
        if (kept && !kept->lastModified.empty())
            request.headers.push_back("If-Modified-Since: " + kept->lastModified);
        Answer answer = Ask(m_fetch, request, kMaxWarningFeedBytes);
        result.httpStatus = answer.status.httpStatus;
        // A 304 arrives as a failed fetch, so it is told apart here before the failures are
        // handled.
        const bool notModified = !answer.ok && kept
            && answer.status.reason == FailureReason::HttpStatus && answer.status.httpStatus == 304;
        // A copy dated in the future, after a clock was set back, is not recent: its negative age
        // would otherwise pass the test. One fetched 1200 seconds ago may serve, one of 1800 may
        // not.
        const bool recent
            = kept && kept->fetchedAt <= now && now - kept->fetchedAt < kWarningsLastGoodSeconds;
        CachedForecast fresh;
        fresh.fetchedAt = now;
        // A max-age of 3600 is cut to 1800; an answer without one gets 0.
        fresh.maxAgeSeconds
            = std::min(kWarningsLastGoodSeconds, answer.freshness.maxAge.value_or(0));
        fresh.lastModified = answer.freshness.lastModified;
        if (notModified) {
            fresh.body = kept->body;
            if (fresh.lastModified.empty())
                fresh.lastModified = kept->lastModified;
            result.fromCache = true;
            save = true;
        } else if (answer.ok) {
            fresh.body = std::move(answer.body);
            save = true;
        } else if (recent && !(base.cancel && base.cancel->load())) {
            // The last good answer, while it is recent.
            fresh = *kept;
            // `save` stays false, so the copy keeps its old fetchedAt and a row of failures cannot
            // prolong its 30 minutes.
            result.fromCache = true;
        } else {
            result.reason = answer.tooLarge ? FailureReason::NotAgencyData : answer.status.reason;
            result.problem = answer.tooLarge ? "too-large" : "";
            return result;
        }
        body = fresh.body;
        kept = fresh;
    }

    const WarningFeedRead feed = ReadWarningFeed(body);
    if (!feed.ok) {
        // An unreadable feed is never kept: the next update asks again.
        result.reason = FailureReason::NotAgencyData;
        result.problem = feed.problem;
        result.fromCache = false;
        return result;
    }
    std::vector<CapLink> links;
    for (const WarningFeedItem& item : feed.items) {
        if (!IsCapLink(item.link))
            continue; // the whole state's archive
        CapLink link;
        if (!ParseCapLink(item.link, link)) {
            // One bad link refuses the whole feed. Warnings gathered so far stay in the result,
            // but `read` is false and StationWarningsOf then ignores them.
            result.reason = FailureReason::NotAgencyData;
            result.problem = "bad-link";
            result.fromCache = false;
            return result;
        }
        FeedWarning warning;
        warning.name = link.name;
        warning.nameZone = link.zone;
        warning.titleLevel = WarningLevelOfTitle(item.title);
        result.warnings.push_back(warning);
        links.push_back(link);
    }
    // Saved only now, after the feed and its links have been read. `save` is set only on the paths
    // that also fill `kept`.
    if (save)
        m_cache.SaveFeed(province, *kept);
    // Links and warnings were added in pairs, so the same index fits both.
    for (std::size_t i = 0; i < links.size(); ++i)
        result.warnings[i].message = Cap(links[i], base);
    result.read = true;
    return result;
}

std::optional<CapMessage> WarningDownloads::Cap(const CapLink& link, const ObservationRequest& base)
{
    const std::time_t now = m_now();
    const std::optional<CachedForecast> kept = m_cache.LoadCap(link.name);
    // The cache key is the warning's name, the tag its file name. A republished warning has the
    // same name but another file name, so the old copy is passed over.
    if (kept && kept->tag == link.fileName.utf8_string() && kept->FreshAt(now)) {
        // A kept file that no longer reads is not the end: it is fetched again below.
        CapRead read = ReadCapMessage(kept->body);
        if (read.message)
            return read.message;
    }
    // The time runs from the object's construction, feed requests included. It is checked before a
    // request, so one already under way may end later.
    if ((base.cancel && base.cancel->load()) || m_capRequests >= kMaxCapRequests
        || std::chrono::steady_clock::now() - m_started > kCapTimeBudget)
        return std::nullopt;
    // Counted before the answer is known, so failed requests use up the limit too; files from the
    // cache do not.
    ++m_capRequests;
    ObservationRequest request = base;
    request.target = link.path;
    request.headers.clear();
    Answer answer = Ask(m_fetch, request, kMaxCapBytes);
    if (!answer.ok)
        return std::nullopt;
    CapRead read = ReadCapMessage(answer.body);
    if (!read.message)
        return std::nullopt;
    // An expired message is still returned, for CountWarnings to drop, but not saved. The test
    // also keeps maxAgeSeconds above zero: a warning with two hours left is kept for 7200 seconds.
    if (read.message->expires > now) {
        CachedForecast fresh;
        fresh.body = std::move(answer.body);
        fresh.fetchedAt = now;
        fresh.maxAgeSeconds = static_cast<long>(read.message->expires - now);
        fresh.tag = link.fileName.utf8_string();
        m_cache.SaveCap(link.name, fresh);
    }
    return read.message;
}

StationWarnings StationWarningsOf(const wxString& municipality, const wxString& zone,
    const ProvinceWarnings& province, std::time_t now)
{
    StationWarnings station;
    station.municipality = municipality;
    station.zone = zone;
    station.httpStatus = province.httpStatus;
    station.fromCache = province.fromCache;
    if (!province.read) {
        station.level = WarningLevel::Unknown;
        // An unread province always gets a reason, so this Unknown differs from one caused by a
        // single unread CAP file.
        station.reason = province.reason == FailureReason::None ? FailureReason::NotAgencyData
                                                                : province.reason;
        station.problem = province.problem;
        return station;
    }
    CountWarnings(province.warnings, municipality.Left(2), zone, now, station);
    return station;
}

std::vector<wxString> KeptWarningZones(
    const WarningCache& cache, const wxString& province, std::time_t now)
{
    std::vector<wxString> zones;
    for (const wxString& name : cache.CapNames()) {
        // AFAZ, then the zone: community, province, district.
        if (name.Mid(6, 2) != province)
            continue;
        const std::optional<CachedForecast> kept = cache.LoadCap(name);
        if (!kept || !kept->FreshAt(now))
            continue;
        const CapRead read = ReadCapMessage(kept->body);
        if (!read.message || !IsWarningZone(read.message->zone))
            continue;
        const wxString zone = read.message->zone + " " + read.message->zoneName;
        if (std::find(zones.begin(), zones.end(), zone) == zones.end())
            zones.push_back(zone);
    }
    std::sort(zones.begin(), zones.end());
    return zones;
}
