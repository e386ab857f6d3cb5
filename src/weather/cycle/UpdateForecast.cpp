/*
 * Builds one station's forecast from downloads shared across the round; without a municipality, or
 * once cancelled, it returns a result that holds no forecast.
 */
#include "weather/cycle/UpdateForecast.h"

#include "weather/cycle/UpdateTask.h"
#include "weather/source/ForecastDownload.h"

StationForecast ForecastForUpdate(const Settings& settings, const UpdateRequest& request,
    ForecastDownloads& downloads, const std::atomic<bool>* cancel)
{
    StationForecast none;
    none.municipality = settings.municipality;
    // Tested before the cancel flag, so a station without a municipality keeps the default reason
    // even in a cancelled round.
    if (settings.municipality.empty())
        return none;
    if (cancel && cancel->load()) {
        none.reason = FailureReason::Cancelled;
        return none;
    }
    ObservationRequest asked;
    asked.server = request.server;
    asked.timeout = request.timeout;
    asked.acceptLanguage = request.acceptLanguage;
    asked.cancel = cancel;
    const ForecastFetch& fetched = downloads.Get(settings.municipality, asked);
    return StationForecastOf(settings.municipality, fetched, downloads.Now());
}
