/*
 * Fetches one station's file to learn its name and newest hour, either on the calling thread or on
 * a worker that posts the outcome as an event. StartStationCheck runs CheckStationFile inside the
 * link's thread, stamps the result with the caller's generation and hands it to the link for
 * delivery.
 */
#include "weather/stations/StationCheck.h"

#include "weather/source/StationFileSource.h"
#include "weather/state/SourceMemory.h"

#include <chrono>
#include <memory>

wxDEFINE_EVENT(EVT_STATION_CHECK, wxThreadEvent);

StationCheckResult CheckStationFile(const ServerConfig& server, const wxString& regionCode,
    const wxString& stationCode, const std::atomic<bool>* cancel, SourceMemory* memory)
{
    SourceRequest request;
    request.settings.region = regionCode;
    request.settings.stationId = stationCode;
    request.server = server;
    request.cancel = cancel;
    request.timeout = std::chrono::seconds(10);
    const SourceResult fetched = StationFileSource().Fetch(request);
    StationCheckResult result;
    result.code = stationCode;
    result.status = fetched.status;
    // After a failure name and newestHour stay empty and the memory is not written; code and
    // status are filled either way.
    if (fetched.status.reason == FailureReason::None) {
        result.name = fetched.observation.location;
        result.newestHour = fetched.observation.observationHour;
        if (memory)
            memory->SetStationName(stationCode, result.name);
    }
    return result;
}

bool StartStationCheck(const ServerConfig& server, const wxString& regionCode,
    const wxString& stationCode, unsigned generation, const std::shared_ptr<WorkerLink>& link)
{
    // The worker gets its own copies; wxString copies share no buffer.
    return link->Start([server, regionCode, stationCode, generation](WorkerLink& worker) {
        StationCheckResult result = CheckStationFile(
            server, regionCode, stationCode, &worker.cancel, &SourceMemory::Shared());
        // Lets the receiver tell this answer from that of another check.
        result.generation = generation;
        auto event = std::make_unique<wxThreadEvent>(EVT_STATION_CHECK, wxID_ANY);
        event->SetPayload(result);
        worker.Deliver(std::move(event));
    });
}
