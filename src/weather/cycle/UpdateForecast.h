#pragma once

#include "app/Settings.h"
#include "weather/Forecast.h"

#include <atomic>

class ForecastDownloads;
struct UpdateRequest;

// The forecast of the municipality of the station `settings` are, asked
// after the station's export is written, through `downloads` (shared by the
// stations of one update). Nothing is asked without a municipality; a
// cancelled update asks nothing either. It never changes the observation,
// the export or the update's state.
StationForecast ForecastForUpdate(const Settings& settings, const UpdateRequest& request,
    ForecastDownloads& downloads, const std::atomic<bool>* cancel);
