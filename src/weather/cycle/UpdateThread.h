#pragma once

#include "weather/cycle/UpdateRound.h"
#include "weather/cycle/UpdateTask.h"
#include "app/WorkerLink.h"

#include <wx/event.h>

#include <memory>

// Posted once per update. GetPayload<UpdateRound>(): the whole round (the
// event's own copy); the plain values are the first station's, none when
// the round was cut short before it. GetInt(): 1 when the station's data
// arrived. GetString(): the report page. GetExtraLong(): the ExportResult.
// A thread event rather than a command event: it belongs to wxBase, so the
// worker stays free of GUI code, and it is made to cross threads.
wxDECLARE_EVENT(EVT_UPDATE_FINISHED, wxThreadEvent);

// The link between the window and the worker of one update.
class UpdateLink : public WorkerLink {
public:
    using WorkerLink::WorkerLink;
};

// Runs one update on a thread of its own, owned by the link it returns, and
// posts EVT_UPDATE_FINISHED. A plain joinable thread rather than a wxThread:
// a detached wxThread still runs the framework's exit code after saying it
// is done, and the framework waits at shutdown for every joinable wxThread.
namespace UpdateThread {
// Runs RunUpdateRound; returns the update's link, or nullptr when the
// thread could not be started (then no event will come).
std::shared_ptr<UpdateLink> Start(const RoundRequest& request, wxEvtHandler* target);
} // namespace UpdateThread
