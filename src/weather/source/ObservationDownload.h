#pragma once

#include "weather/Observation.h"
#include "weather/http/ObservationRequest.h"
#include "weather/http/ServerConfig.h"
#include "weather/UpdateFailure.h"

#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <functional>

struct Settings;

// One update's download and parse: fetches the region's observation CSV,
// reads it up to the chosen station's row and returns what it found. With no
// region or no station nothing is requested. Humidity and wind always come
// back with the current decimal separator, even when nothing arrived.
//
// The status says whether the update brought usable values (reason None)
// and if not, why: NoStation, the request's own reasons (see
// FetchObservationLines), NotAgencyData (the whole body arrived without the
// CSV's column header line), StationMissing, or NoValues (the station's row
// has fewer than eleven fields, or its temperature is not a number). The
// observation's content does not depend on it: stationFound still says only
// whether the row was met.
Observation DownloadAndParse(const Settings& settings, const wxString& acceptLanguage,
    const ServerConfig& server, const std::atomic<bool>* cancel = nullptr,
    std::chrono::milliseconds timeout = std::chrono::seconds(60), DownloadStatus* status = nullptr);

// The same with the fetch step supplied by the caller, which gets the
// request and streams the body's lines as FetchObservationLines does, and
// fills the status as it does.
using ObservationFetcher
    = std::function<bool(const ObservationRequest&, const LineSink&, DownloadStatus*)>;
Observation DownloadAndParseWith(const ObservationFetcher& fetch, const Settings& settings,
    const wxString& acceptLanguage, const ServerConfig& server,
    const std::atomic<bool>* cancel = nullptr,
    std::chrono::milliseconds timeout = std::chrono::seconds(60), DownloadStatus* status = nullptr);

// One region file at the request's address, read up to the station's row,
// with the status as DownloadAndParse gives it.
Observation ReadRegionFile(const ObservationFetcher& fetch, const ObservationRequest& request,
    const wxString& station, DownloadStatus* status);
