#pragma once

#include "app/Settings.h"
#include "weather/Warning.h"

#include <atomic>

class WarningDownloads;
struct UpdateRequest;

// The warnings that count for the station `settings` are, asked after the
// station's export is written, through `downloads` (shared by the stations
// of one update). Nothing is asked without a municipality. A cancelled
// update, a zone that is not one, or any failure gives Unknown, never None;
// it never changes the observation, the export or the update's state.
StationWarnings WarningsForUpdate(const Settings& settings, const UpdateRequest& request,
    WarningDownloads& downloads, const std::atomic<bool>* cancel);
