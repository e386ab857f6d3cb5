/*
 * Requests a region's observation lines and collects the station names from them. The status it
 * fills tells a cancelled download, a failed one and a body without the agency's header apart.
 */
#include "options/core/StationList.h"

#include "weather/ObservationRequest.h"
#include "weather/TextDecoding.h"

#include <chrono>

std::vector<wxString> FetchStationNames(const ServerConfig& server, const wxString& regionCode,
    DownloadStatus* status, const std::atomic<bool>* cancel)
{
    ObservationRequest request;
    request.server = server;
    request.regionCode = regionCode;
    // The user is waiting in the dialog: give up sooner than an update does.
    request.timeout = std::chrono::seconds(10);
    request.cancel = cancel;

    DownloadStatus local;
    // A caller may pass no status; the local one then takes the writes, so the code below needs no
    // null checks.
    DownloadStatus& outcome = status ? *status : local;
    outcome = DownloadStatus();
    StationNameCollector collector;
    const bool gotBody = FetchObservationLines(request, [&](const std::string& line) {
        // One more for the line break: a line of 79 bytes counts as 80.
        outcome.bytesReceived += line.size() + 1;
        collector.AddLine(DecodeAgencyLine(line));
        return true;
    });
    if (!gotBody) {
        outcome.reason = cancel && cancel->load() ? FailureReason::Cancelled
                                                  : FailureReason::ConnectionFailed;
        return {};
    }
    if (cancel && cancel->load()) {
        outcome.reason = FailureReason::Cancelled; // the list may be cut short
        return {};
    }
    if (!collector.HeaderSeen())
        outcome.reason = FailureReason::NotAgencyData;
    return collector.Names();
}
