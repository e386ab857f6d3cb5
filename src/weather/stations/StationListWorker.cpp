/*
 * Runs a region's station list download on the link's thread and delivers names and status
 * together in one event.
 */
#include "weather/stations/StationListWorker.h"

#include "weather/stations/StationList.h"

wxDEFINE_EVENT(EVT_STATION_LIST, wxThreadEvent);

bool StartStationListDownload(const ServerConfig& server, const wxString& regionCode,
    unsigned generation, const std::shared_ptr<StationListLink>& link)
{
    // The worker gets its own copies; wxString copies share no buffer.
    return link->Start([server, regionCode, generation](WorkerLink& worker) {
        StationListResult result;
        result.generation = generation;
        result.regionCode = regionCode;
        // A cancelled download returns no names but still fills the status, so the result carries
        // the reason.
        result.names = FetchStationNames(server, regionCode, &result.status, &worker.cancel);
        auto event = std::make_unique<wxThreadEvent>(EVT_STATION_LIST, wxID_ANY);
        event->SetPayload(result);
        worker.Deliver(std::move(event));
    });
}
