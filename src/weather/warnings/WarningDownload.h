#pragma once

#include "weather/Warning.h"
#include "weather/http/ObservationRequest.h"
#include "weather/source/ForecastDownload.h"
#include "weather/state/WarningCache.h"
#include "weather/warnings/WarningAddress.h"
#include "weather/warnings/WarningCount.h"

#include <wx/string.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What a province's feed and its CAP files gave in one update.
struct ProvinceWarnings {
    bool read = false; // the feed was fetched and read: `warnings` is all of it
    std::vector<FeedWarning> warnings;
    FailureReason reason = FailureReason::None; // why not read
    int httpStatus = 0;
    wxString problem; // the reader's word, or "bad-link"
    bool fromCache = false; // the kept feed (fresh, a 304, or a recent one after a failure)
};

// A kept feed serves after a failed request only while younger than this:
// older news of no warning would be a wrong "none".
constexpr long kWarningsLastGoodSeconds = 30 * 60;

// The warnings of one update, one feed request a province however many
// stations share it, through the cache like the forecasts (max-age, then
// If-Modified-Since). A CAP file is fetched once per warning and kept until
// the warning expires; a republished one (a new file name) is fetched
// again. The CAP files of one update are limited in number and time, so a
// slow or hostile server cannot hold the round: a warning left unread
// counts by its feed item. Used on one thread.
class WarningDownloads {
public:
    explicit WarningDownloads(
        const WarningCache& cache = WarningCache(),
        ForecastBytesFetcher fetch = FetchObservationBytes,
        std::function<std::time_t()> now = [] { return std::time(nullptr); });

    // `base` gives the server, time-out, language and cancel flag.
    const ProvinceWarnings& Get(const wxString& municipality, const ObservationRequest& base);

    std::time_t Now() const { return m_now(); }

private:
    ProvinceWarnings Fetch(const wxString& municipality, const ObservationRequest& base);
    std::optional<CapMessage> Cap(const CapLink& link, const ObservationRequest& base);

    WarningCache m_cache;
    ForecastBytesFetcher m_fetch;
    std::function<std::time_t()> m_now;
    std::map<std::string, ProvinceWarnings> m_done; // by server and province
    int m_capRequests = 0;
    std::chrono::steady_clock::time_point m_started;
    bool m_cleaned = false;
};

// The warnings that count for a station of `municipality` (and `zone`, when
// set) at `now`; Unknown with the reason when the feed was not read.
StationWarnings StationWarningsOf(const wxString& municipality, const wxString& zone,
    const ProvinceWarnings& province, std::time_t now);

// The zones of a province (2 digits) that the kept CAP files name, "611402
// Campiña cordobesa", sorted, for a user to pick one; expired ones left out.
std::vector<wxString> KeptWarningZones(
    const WarningCache& cache, const wxString& province, std::time_t now);
