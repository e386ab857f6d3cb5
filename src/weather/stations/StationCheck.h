#pragma once

#include "weather/http/ServerConfig.h"
#include "weather/UpdateFailure.h"
#include "app/WorkerLink.h"

#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <memory>

// What fetching one station's own file showed: the payload of
// EVT_STATION_CHECK.
struct StationCheckResult {
    unsigned generation = 0; // as given to StartStationCheck
    wxString code;
    wxString name; // the station's name as its file gives it
    wxString newestHour; // "15/12/2026 11:00", the newest row with values
    DownloadStatus status;
};

wxDECLARE_EVENT(EVT_STATION_CHECK, wxThreadEvent);

class SourceMemory;

// Fetches the station's own file on the calling thread (ten seconds' wait
// at most, the user is waiting) and says what it holds. The name found is
// remembered for the code in `memory` (none: not remembered), so the
// window names a station added by its code.
StationCheckResult CheckStationFile(const ServerConfig& server, const wxString& regionCode,
    const wxString& stationCode, const std::atomic<bool>* cancel = nullptr,
    SourceMemory* memory = nullptr);

// The same on a worker thread, owned by the link, that never touches a
// window; the result reaches the link's target as EVT_STATION_CHECK unless
// the link was detached. The name is remembered in the run's shared
// source memory. False when no thread could be started. Once per link.
bool StartStationCheck(const ServerConfig& server, const wxString& regionCode,
    const wxString& stationCode, unsigned generation, const std::shared_ptr<WorkerLink>& link);
