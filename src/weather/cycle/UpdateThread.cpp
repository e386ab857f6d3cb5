#include "weather/cycle/UpdateThread.h"

wxDEFINE_EVENT(EVT_UPDATE_FINISHED, wxThreadEvent);

namespace UpdateThread {

std::shared_ptr<UpdateLink> Start(const RoundRequest& request, wxEvtHandler* target)
{
    auto link = std::make_shared<UpdateLink>(target);
    // The worker gets its own copy of the request; wxString copies share no
    // buffer (the framework keeps its text in a std::wstring).
    const bool started = link->Start([request](WorkerLink& worker) {
        const UpdateRound round = RunUpdateRound(request, &worker.cancel);
        auto event = std::make_unique<wxThreadEvent>(EVT_UPDATE_FINISHED, wxID_ANY);
        if (!round.stations.empty()) {
            const UpdateOutcome& first = round.stations.front();
            event->SetInt(first.observation.stationFound ? 1 : 0);
            event->SetString(first.page);
            event->SetExtraLong(static_cast<long>(first.exportOutcome.result));
        }
        event->SetPayload(round);
        worker.Deliver(std::move(event));
    });
    return started ? link : nullptr;
}

} // namespace UpdateThread
