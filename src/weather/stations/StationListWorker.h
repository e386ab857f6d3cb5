#pragma once

#include "weather/http/ServerConfig.h"
#include "weather/UpdateFailure.h"
#include "app/WorkerLink.h"

#include <wx/event.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// What one station list download brought: the payload of EVT_STATION_LIST.
struct StationListResult {
    unsigned generation = 0; // as given to StartStationListDownload
    wxString regionCode;
    std::vector<wxString> names;
    DownloadStatus status;
};

// Posted once per download that was not detached before it ended.
// GetPayload<StationListResult>() holds the list.
wxDECLARE_EVENT(EVT_STATION_LIST, wxThreadEvent);

// What the window waiting for a list shares with the worker fetching it; it
// owns the worker's thread. The window detaches before it goes, or when it
// no longer wants the list: the download then stops soon and its result is
// dropped.
class StationListLink : public WorkerLink {
public:
    using WorkerLink::WorkerLink;
};

// Downloads the region's station list on a worker thread, owned by the link,
// that never touches a window; the result reaches the link's target as
// EVT_STATION_LIST. False when no thread could be started (then no event
// comes). Once per link.
bool StartStationListDownload(const ServerConfig& server, const wxString& regionCode,
    unsigned generation, const std::shared_ptr<StationListLink>& link);
