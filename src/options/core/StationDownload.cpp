#include "options/core/StationList.h"

#include "weather/ObservationRequest.h"
#include "weather/TextDecoding.h"

#include <chrono>

std::vector<wxString> FetchStationNames(const ServerConfig& server, const wxString& regionCode)
{
    ObservationRequest request;
    request.server = server;
    request.regionCode = regionCode;
    // The dialog waits for this on the UI thread, so it waits less than an
    // update does.
    request.timeout = std::chrono::seconds(10);

    StationNameCollector collector;
    const bool gotBody = FetchObservationLines(request, [&collector](const std::string& line) {
        collector.AddLine(DecodeAgencyLine(line));
        return true;
    });
    if (!gotBody)
        return {};
    return collector.Names();
}
