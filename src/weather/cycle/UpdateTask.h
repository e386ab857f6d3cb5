#pragma once

#include "app/Settings.h"
#include "weather/Observation.h"
#include "weather/source/ObservationDownload.h"
#include "weather/http/ServerConfig.h"
#include "weather/UpdateOutcome.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <atomic>
#include <chrono>

class ForecastDownloads;
class WarningDownloads;
class SourceMemory;

// Everything one weather update needs, copied on the UI thread so the worker
// shares nothing with it.
struct UpdateRequest {
    Settings settings;
    wxString acceptLanguage; // the system language's canonical name, or empty
    wxString localeName; // the interface locale, picks the report template
    ServerConfig server;
    std::chrono::milliseconds timeout { std::chrono::seconds(60) };
    wxString templateArchive; // empty: look for resources.dll as usual
    bool renderPage = true; // the report page; the headless runner shows none
    // What the sources remember between updates; none: the run's shared
    // memory in the per-user state folder.
    SourceMemory* sourceMemory = nullptr;
    wxString regionCatalogue; // empty: the shipped regions.ini

    // What the previous updates left; copy it from the last outcome with
    // CarryFrom. It decides whether a failure may keep the last good values.
    wxDateTime lastSuccess; // local time, invalid when none
    Observation lastGood; // the values of that success

    int stationNumber = 1; // which station `settings` are (see Settings::ForStation)
    // How the region file is fetched; empty: downloaded for this update alone.
    ObservationFetcher regionFetch;
    // How forecasts are got; none: through the per-user cache, for this
    // update alone.
    ForecastDownloads* forecasts = nullptr;
    // How warnings are got; none: through the per-user cache, for this
    // update alone.
    WarningDownloads* warnings = nullptr;

    void CarryFrom(const UpdateOutcome& previous)
    {
        lastSuccess = previous.lastSuccess;
        lastGood = previous.lastGood;
    }
};

// One station's part of a round (RunUpdateRound, the one way in): download
// and parse, render the report and write the station's export file,
// applying the opt-in "keep the last good values" and extended export
// settings. The round writes the outputs. Runs on the calling thread. When
// cancel is set before the export, the export file is left alone: a
// cut-short download must not overwrite good values with "N/A".
UpdateOutcome RunStationUpdate(
    const UpdateRequest& request, const std::atomic<bool>* cancel = nullptr);
