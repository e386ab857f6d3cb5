/*
 * Checks one station code by fetching that station's own file, either directly or on a thread of
 * its own. StartStationCheck copies its inputs, runs CheckStationFile on a detached thread and
 * hands the result to the link as an EVT_STATION_CHECK event.
 */
#include "weather/source/StationCheck.h"

#include "weather/source/StationFileSource.h"
#include "weather/source/StationListWorker.h"

#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

wxDEFINE_EVENT(EVT_STATION_CHECK, wxThreadEvent);

StationCheckResult CheckStationFile(const ServerConfig& server, const wxString& regionCode,
    const wxString& stationCode, const std::atomic<bool>* cancel)
{
    SourceRequest request;
    request.settings.region = regionCode;
    request.settings.stationId = stationCode;
    request.server = server;
    request.cancel = cancel;
    request.timeout = std::chrono::seconds(10);
    const SourceResult fetched = StationFileSource().Fetch(request);
    StationCheckResult result;
    result.code = stationCode.Clone();
    result.status = fetched.status;
    // On a failure the name and hour stay empty, and status carries the reason.
    if (fetched.status.reason == FailureReason::None) {
        result.name = fetched.observation.location.Clone();
        result.newestHour = fetched.observation.observationHour.Clone();
    }
    return result;
}

bool StartStationCheck(const ServerConfig& server, const wxString& regionCode,
    const wxString& stationCode, unsigned generation, const std::shared_ptr<StationListLink>& link)
{
    // Copies no one else holds: wxString counts its references without locking.
    ServerConfig ownServer;
    ownServer.url = server.url.Clone();
    ownServer.caFile = server.caFile.Clone();
    try {
        // The thread is detached and nobody joins it, so it holds its own share of the link: the
        // cancel flag it polls lives as long as it does.
        std::thread([ownServer, region = regionCode.Clone(), code = stationCode.Clone(), generation,
                        link] {
            StationCheckResult result = CheckStationFile(ownServer, region, code, &link->cancel);
            // Returned unchanged, so the receiver can match the answer to its request.
            result.generation = generation;
            auto event = std::make_unique<wxThreadEvent>(EVT_STATION_CHECK, wxID_ANY);
            event->SetPayload(result);
            link->Deliver(std::move(event));
        }).detach();
    } catch (const std::system_error&) {
        // No thread was started, so no event will follow.
        return false;
    }
    return true;
}
