#pragma once

#include "app/Settings.h"
#include "weather/Observation.h"
#include "weather/http/ServerConfig.h"
#include "weather/UpdateFailure.h"

#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

class SourceMemory;

// Where an update's values come from.
enum class SourceKind {
    Region, // the region's file of all its stations
    Station, // the station's own file
    OpenData, // the agency's OpenData API
};

// "region", "station", "opendata": the source= line and the log.
wxString SourceToken(SourceKind kind);

// What every source gets for one update.
struct SourceRequest {
    Settings settings;
    ServerConfig server;
    wxString acceptLanguage;
    const std::atomic<bool>* cancel = nullptr;
    std::chrono::milliseconds timeout { std::chrono::seconds(60) };
    SourceMemory* memory = nullptr; // none: nothing is remembered
    wxString regionCatalogue; // empty: the shipped regions.ini
    // Told one line for each address tried and redirect met; never holds
    // the OpenData key.
    std::function<void(const wxString&)> note;
    // The time now, for OpenData's wait; replaced in tests.
    std::function<std::time_t()> now;
};

// The request's time now: its clock, or the system's.
inline std::time_t NowOf(const SourceRequest& request)
{
    return request.now ? request.now() : std::time(nullptr);
}

// Names each reading the readers refused (RefuseUnearthlyReadings) in a
// note of its own.
void NoteRefusedReadings(
    const SourceRequest& request, const wxString& source, const std::vector<wxString>& refused);

// What one source gave.
struct SourceResult {
    Observation observation; // its observedAt and source filled when values came
    DownloadStatus status; // reason None: usable values
};

// One way to the station's values. A source asks its server, reads the
// agency's format and gives the observation with its observation hour as an
// absolute time (see AgencyTime). Runs on the calling thread.
class ObservationSource {
public:
    virtual ~ObservationSource() = default;
    virtual SourceKind Kind() const = 0;
    // Whether the settings hold what this source needs to ask at all.
    virtual bool IsConfigured(const Settings& settings) const = 0;
    virtual SourceResult Fetch(const SourceRequest& request) const = 0;
};
