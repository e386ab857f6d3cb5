#pragma once

#include "weather/source/ObservationSource.h"

#include <chrono>

// The agency's OpenData API: a request with the user's key (a header, never
// in an address) gives an envelope naming where the data is; the data, a
// list of hourly records of the station, is fetched from there without the
// key. After a rate-limit answer (429, sent without a Retry-After) it is not
// asked again for ten minutes, or for the Retry-After when one is longer;
// the wait is kept in the source memory, so runs started one by one keep it
// too.
class OpenDataSource : public ObservationSource {
public:
    static constexpr std::chrono::minutes kRateLimitPause { 10 };
    // No server holds it off longer, whatever its Retry-After says.
    static constexpr std::chrono::seconds kLongestPause { 3600 };

    SourceKind Kind() const override { return SourceKind::OpenData; }
    bool IsConfigured(const Settings& settings) const override;
    SourceResult Fetch(const SourceRequest& request) const override;
};

// The region whose official clock the station keeps: the settings' region,
// or the Canary Islands for a station code of theirs (C...) when no region
// is set.
wxString ClockRegionOf(const Settings& settings);

// How long OpenData is not asked after a 429 with this Retry-After (seconds,
// 0 when none): at least the usual pause, at most kLongestPause; a value
// past a day, or a date already past, counts as none.
std::chrono::seconds RateLimitPause(long long retryAfterSeconds);
