#include "weather/stations/StationList.h"

#include "weather/http/ObservationRequest.h"
#include "weather/source/RegionFileSource.h"
#include "weather/state/SourceMemory.h"
#include "weather/source/TextDecoding.h"

#include <chrono>

std::vector<wxString> FetchStationNames(const ServerConfig& server, const wxString& regionCode,
    DownloadStatus* status, const std::atomic<bool>* cancel)
{
    // The region file as an update reads it: the same addresses in turn,
    // the same memory of the one that worked.
    SourceRequest request;
    request.settings.region = regionCode;
    request.server = server;
    request.memory = &SourceMemory::Shared();
    // The user is waiting in the dialog: give up sooner than an update does
    // (the whole request at twice this).
    request.timeout = std::chrono::seconds(10);
    request.cancel = cancel;

    StationNameCollector collector;
    const DownloadStatus outcome = FetchRegionFile(
        request, [&collector](const ObservationRequest& http, DownloadStatus& got) {
            collector = StationNameCollector();
            const bool whole = FetchObservationLines(
                http,
                [&collector](const std::string& line) {
                    collector.AddLine(DecodeAgencyLine(line));
                    return true;
                },
                &got);
            // A cut body still lists the stations that arrived; the
            // reason says that the list may be incomplete.
            if (whole && !collector.HeaderSeen())
                got.reason = FailureReason::NotAgencyData;
        });
    if (status)
        *status = outcome;
    if (outcome.reason == FailureReason::Cancelled)
        return {}; // nobody wants it
    return collector.Names();
}
