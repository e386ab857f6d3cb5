/*
 * Turns a municipality code into a parsed forecast, and that into what one station airs. A lookup
 * tries the results this object already holds, then the kept copy, then the server, whose answer
 * is parsed before it is saved. The station step fetches nothing: it takes a finished result and
 * picks the days for a given time.
 */
#include "weather/source/ForecastDownload.h"

#include "weather/source/AgencyAddress.h"
#include "weather/source/AnswerFreshness.h"
#include "weather/source/ForecastReader.h"

#include <algorithm>
#include <utility>

std::string ForecastPath(const wxString& municipality)
{
    return "/xml/municipios/localidad_" + municipality.utf8_string() + ".xml";
}

ForecastDownloads::ForecastDownloads(
    const ForecastCache& cache, ForecastBytesFetcher fetch, std::function<std::time_t()> now)
    : m_cache(cache)
    , m_fetch(std::move(fetch))
    , m_now(std::move(now))
{
}

const ForecastFetch& ForecastDownloads::Get(
    const wxString& municipality, const ObservationRequest& base)
{
    // Failures are stored under this key too, so a municipality that failed is not asked for again
    // through the same object.
    const std::string key = base.server.url.utf8_string() + "\n" + municipality.utf8_string();
    auto found = m_done.find(key);
    if (found == m_done.end())
        found = m_done.emplace(key, Fetch(municipality, base)).first;
    // A map's entries do not move when others are added, so references handed out earlier stay
    // valid while this object lives.
    return found->second;
}

ForecastFetch ForecastDownloads::Fetch(const wxString& municipality, const ObservationRequest& base)
{
    ForecastFetch result;
    // Checked first, because the code goes on to the cache and into the request's path.
    if (!IsMunicipalityCode(municipality)) {
        result.reason = FailureReason::NotAgencyData;
        result.problem = "bad-code";
        return result;
    }
    std::optional<CachedForecast> kept = m_cache.Load(municipality);
    // Read once, before the request: the kept copy is judged and the new one stamped with the same
    // time, so the transfer counts towards the copy's age.
    const std::time_t now = m_now();
    if (kept && kept->FreshAt(now)) {
        ForecastRead read = ReadForecast(kept->body);
        if (read.forecast) {
            result.forecast = std::move(read.forecast);
            result.origin = ForecastOrigin::Kept;
            return result;
        }
        kept.reset(); // damaged: fetched anew
    }

    ObservationRequest request = base;
    request.target = ForecastPath(municipality);
    request.trustedDomain = kAgencyDomain;
    request.headers.clear();
    if (kept && !kept->lastModified.empty())
        request.headers.push_back("If-Modified-Since: " + kept->lastModified);
    AnswerFreshness freshness;
    // The callbacks hold references to locals, so the fetcher must be done with them when it
    // returns.
    request.header = [&freshness](const std::string& line) { freshness.Header(line); };
    std::string body;
    bool tooLarge = false;
    DownloadStatus status;
    const bool ok = m_fetch(
        request,
        [&body, &tooLarge](const char* data, std::size_t size) {
            // Tested before appending, so the body never grows past the limit; one of exactly
            // kMaxForecastBytes still passes.
            if (body.size() + size > kMaxForecastBytes) {
                tooLarge = true;
                return false; // refused before any parsing
            }
            body.append(data, size);
            return true;
        },
        &status);
    result.httpStatus = status.httpStatus;
    result.bytes = status.bytesReceived;

    CachedForecast fresh;
    fresh.fetchedAt = now;
    fresh.maxAgeSeconds = freshness.maxAge.value_or(0);
    fresh.lastModified = freshness.lastModified;
    // A 304 comes back as a failed fetch, so it has to be picked out before the general failure
    // branch below.
    if (!ok && kept && status.reason == FailureReason::HttpStatus && status.httpStatus == 304) {
        // Not modified: the kept copy, trusted for another max-age.
        fresh.body = std::move(kept->body);
        // A 304 may leave out headers, and the kept values then carry over. A max-age of 0 counts
        // as said and is not replaced.
        if (!freshness.maxAge)
            fresh.maxAgeSeconds = kept->maxAgeSeconds;
        if (fresh.lastModified.empty())
            fresh.lastModified = kept->lastModified;
        result.origin = ForecastOrigin::NotModified;
    } else if (tooLarge) {
        // Decided before looking at ok, so a body cut off by the sink never reaches the reader.
        result.reason = FailureReason::NotAgencyData;
        result.problem = "too-large";
        return result;
    } else if (!ok) {
        result.reason = status.reason;
        return result;
    } else {
        fresh.body = std::move(body);
        result.origin = ForecastOrigin::Downloaded;
    }
    ForecastRead read = ReadForecast(fresh.body);
    if (!read.forecast) {
        // An unreadable file is never kept: the next run asks again.
        result.reason = FailureReason::NotAgencyData;
        result.problem = read.problem;
        // The origin was set before the body was read, so it is taken back here.
        result.origin = ForecastOrigin::None;
        return result;
    }
    // After a 304 this saves the same body again, with the new fetch time and max-age.
    m_cache.Save(municipality, fresh);
    result.forecast = std::move(read.forecast);
    return result;
}

StationForecast StationForecastOf(
    const wxString& municipality, const ForecastFetch& fetched, std::time_t now)
{
    StationForecast station;
    station.municipality = municipality;
    station.httpStatus = fetched.httpStatus;
    station.fromCache
        = fetched.origin == ForecastOrigin::Kept || fetched.origin == ForecastOrigin::NotModified;
    if (!fetched.forecast) {
        // A station without a forecast thus has a reason even when the fetch named none.
        station.reason
            = fetched.reason == FailureReason::None ? FailureReason::NotAgencyData : fetched.reason;
        return station;
    }
    // Filled before the days are picked, so a stale forecast still shows its place and issue time.
    station.place = fetched.forecast->place;
    station.issued = fetched.forecast->issued;
    ForecastPick pick = PickForecastDays(*fetched.forecast, MunicipalityDate(municipality, now));
    if (!pick.today) {
        station.reason = FailureReason::Stale;
        return station;
    }
    // Tomorrow may be empty here, when today is the last day in the file.
    station.today = std::move(pick.today);
    station.tomorrow = std::move(pick.tomorrow);
    return station;
}
