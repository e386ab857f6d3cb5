#pragma once

#include "app/Settings.h"
#include "weather/ExportWriter.h"
#include "weather/ServerConfig.h"

#include <wx/string.h>

#include <atomic>
#include <chrono>

// Everything one weather update needs, copied on the UI thread so the worker
// shares nothing with it.
struct UpdateRequest {
    Settings settings;
    wxString acceptLanguage; // the system language's canonical name, or empty
    wxString localeName;     // the interface locale, picks the report template
    ServerConfig server;
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    wxString templateArchive; // empty: look for resources.dll as usual
};

struct UpdateResult {
    wxString page;        // the filled report; empty when no template could be read
    bool stationFound = false;
    ExportResult exportResult = ExportResult::Disabled;
};

// One whole update: download and parse, render the report, write the export
// file. Runs on the calling thread. When cancel is set before the export, the
// export file is left alone: a cut-short download must not overwrite good
// values with "N/A".
UpdateResult RunUpdate(const UpdateRequest& request, const std::atomic<bool>* cancel = nullptr);
