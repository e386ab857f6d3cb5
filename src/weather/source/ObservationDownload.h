#pragma once

#include "weather/Observation.h"
#include "weather/http/ObservationRequest.h"
#include "weather/http/ServerConfig.h"
#include "weather/UpdateFailure.h"

#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <functional>

// How the region file is fetched: gets the request and streams the body's
// lines as FetchObservationLines does, and fills the status as it does.
using ObservationFetcher
    = std::function<bool(const ObservationRequest&, const LineSink&, DownloadStatus*)>;

// One region file at the request's address, read up to the station's row.
// The status says whether it brought usable values (reason None) and if
// not, why: the request's own reasons (see FetchObservationLines),
// NotAgencyData (the whole body arrived without the CSV's column header
// line), StationMissing, or NoValues (the station's row has fewer than
// eleven fields, or its temperature is not a number). The observation's
// content does not depend on it: stationFound says only whether the row
// was met.
Observation ReadRegionFile(const ObservationFetcher& fetch, const ObservationRequest& request,
    const wxString& station, DownloadStatus* status);
