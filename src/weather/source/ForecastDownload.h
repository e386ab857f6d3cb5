#pragma once

#include "weather/Forecast.h"
#include "weather/http/ObservationRequest.h"
#include "weather/state/ForecastCache.h"

#include <wx/string.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>

// How a municipality's forecast was got.
enum class ForecastOrigin {
    None, // it was not
    Kept, // the kept copy, fresh by the server's max-age: no request
    NotModified, // the server answered 304 to If-Modified-Since: the kept copy
    Downloaded, // a new file
};

struct ForecastFetch {
    std::optional<Forecast> forecast;
    FailureReason reason = FailureReason::None; // why there is none
    int httpStatus = 0;
    std::uint64_t bytes = 0; // body bytes received
    ForecastOrigin origin = ForecastOrigin::None;
    wxString problem; // the reader's word for an unreadable file
};

// Gets the body's bytes: FetchObservationBytes, or a stand-in in tests.
using ForecastBytesFetcher
    = std::function<bool(const ObservationRequest&, const ByteSink&, DownloadStatus*)>;

// The path of a municipality's forecast file on the server.
std::string ForecastPath(const wxString& municipality);

// The forecasts of one update, one request a municipality however many
// stations share it, through the cache: while the kept copy is fresh by the
// server's max-age no request goes out; after that the server is asked with
// If-Modified-Since and a 304 serves the kept copy. Used on one thread.
class ForecastDownloads {
public:
    explicit ForecastDownloads(
        const ForecastCache& cache = ForecastCache(),
        ForecastBytesFetcher fetch = FetchObservationBytes,
        std::function<std::time_t()> now = [] { return std::time(nullptr); });

    // `base` gives the server, time-out, language and cancel flag; its
    // target and headers are replaced.
    const ForecastFetch& Get(const wxString& municipality, const ObservationRequest& base);

    // The time the forecasts are judged at.
    std::time_t Now() const { return m_now(); }

private:
    ForecastFetch Fetch(const wxString& municipality, const ObservationRequest& base);

    ForecastCache m_cache;
    ForecastBytesFetcher m_fetch;
    std::function<std::time_t()> m_now;
    std::map<std::string, ForecastFetch> m_done; // by server and municipality
};

// What a station airs of a fetched forecast at `now`: today and tomorrow on
// the municipality's official date; Stale when no day is today.
StationForecast StationForecastOf(
    const wxString& municipality, const ForecastFetch& fetched, std::time_t now);
