#include "weather/source/StationList.h"

#include "weather/source/ObservationRequest.h"
#include "weather/source/TextDecoding.h"

#include <chrono>

std::vector<wxString> FetchStationNames(const ServerConfig& server, const wxString& regionCode,
    DownloadStatus* status, const std::atomic<bool>* cancel)
{
    ObservationRequest request;
    request.server = server;
    request.regionCode = regionCode;
    // The user is waiting in the dialog: give up sooner than an update does
    // (the whole request at twice this).
    request.timeout = std::chrono::seconds(10);
    request.cancel = cancel;

    DownloadStatus local;
    DownloadStatus& outcome = status ? *status : local;
    StationNameCollector collector;
    const bool whole = FetchObservationLines(
        request,
        [&collector](const std::string& line) {
            collector.AddLine(DecodeAgencyLine(line));
            return true;
        },
        &outcome);
    if (outcome.reason == FailureReason::Cancelled)
        return {}; // nobody wants it
    // A cut body still lists the stations that arrived; the reason says
    // that the list may be incomplete.
    if (whole && !collector.HeaderSeen())
        outcome.reason = FailureReason::NotAgencyData;
    return collector.Names();
}
