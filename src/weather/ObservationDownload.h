#pragma once

#include "weather/Observation.h"
#include "weather/ObservationRequest.h"
#include "weather/ServerConfig.h"

#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <functional>

struct Settings;

// One update's download and parse: fetches the region's observation CSV,
// reads it up to the chosen station's row and returns what it found. With no
// region or no station nothing is requested. Humidity and wind always come
// back with the current decimal separator, even when nothing arrived.
Observation DownloadAndParse(const Settings& settings, const wxString& acceptLanguage,
    const ServerConfig& server, const std::atomic<bool>* cancel = nullptr,
    std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The same with the fetch step supplied by the caller, which gets the
// request and streams the body's lines as FetchObservationLines does.
using ObservationFetcher = std::function<bool(const ObservationRequest&, const LineSink&)>;
Observation DownloadAndParseWith(const ObservationFetcher& fetch, const Settings& settings,
    const wxString& acceptLanguage, const ServerConfig& server,
    const std::atomic<bool>* cancel = nullptr,
    std::chrono::milliseconds timeout = std::chrono::seconds(60));
