/*
 * Builds one station's warnings from a shared province download, and returns early with a reason
 * when the update is cancelled or the configured zone is not valid.
 */
#include "weather/cycle/UpdateWarnings.h"

#include "weather/cycle/UpdateTask.h"
#include "weather/warnings/WarningDownload.h"

StationWarnings WarningsForUpdate(const Settings& settings, const UpdateRequest& request,
    WarningDownloads& downloads, const std::atomic<bool>* cancel)
{
    StationWarnings unknown;
    unknown.municipality = settings.municipality;
    unknown.zone = settings.warningZone;
    if (settings.municipality.empty())
        return unknown;
    if (cancel && cancel->load()) {
        unknown.reason = FailureReason::Cancelled;
        return unknown;
    }
    // An empty zone is allowed and passed on; a malformed one ends here, before anything is
    // downloaded.
    if (!settings.warningZone.empty() && !IsWarningZone(settings.warningZone)) {
        unknown.reason = FailureReason::NotAgencyData;
        unknown.problem = "bad-zone";
        return unknown;
    }
    ObservationRequest asked;
    asked.server = request.server;
    asked.timeout = request.timeout;
    asked.acceptLanguage = request.acceptLanguage;
    asked.cancel = cancel;
    // The download is asked for by municipality alone; the zone is applied afterwards, when the
    // station's warnings are taken from the province's.
    const ProvinceWarnings& province = downloads.Get(settings.municipality, asked);
    return StationWarningsOf(
        settings.municipality, settings.warningZone, province, downloads.Now());
}
