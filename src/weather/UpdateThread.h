#pragma once

#include "weather/UpdateTask.h"

#include <wx/event.h>
#include <wx/thread.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// Posted once per update. GetInt(): 1 when the station's data arrived.
// GetString(): the report page. GetExtraLong(): the ExportResult.
// A thread event rather than a command event: it belongs to wxBase, so the
// worker stays free of GUI code, and it is made to cross threads.
wxDECLARE_EVENT(EVT_UPDATE_FINISHED, wxThreadEvent);

// What the window that started an update shares with its worker: a cancel
// flag, the handler that receives the result, and a way to wait for the end.
// The window detaches itself before it is destroyed, so a late result is
// dropped instead of reaching a dead window.
class UpdateLink {
public:
    explicit UpdateLink(wxEvtHandler* target);

    std::atomic<bool> cancel{false};

    // Stops delivery and asks the running update to stop.
    void Detach();
    // Hands the event to the target's queue; false when detached (the event
    // is then dropped).
    bool Deliver(std::unique_ptr<wxEvent> event);

    void MarkRunning();
    void MarkDone();
    // True when no update runs (any more) within the given time.
    bool WaitUntilDone(std::chrono::milliseconds limit);

private:
    std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    wxEvtHandler* m_target;
    bool m_running = false;
};

// A detached thread that runs one update and posts EVT_UPDATE_FINISHED.
class UpdateThread : public wxThread {
public:
    UpdateThread(const UpdateRequest& request, std::shared_ptr<UpdateLink> link);

    // Creates and runs a worker. False when the thread could not be started;
    // then no event will come.
    static bool Start(const UpdateRequest& request, const std::shared_ptr<UpdateLink>& link);

protected:
    ExitCode Entry() override;

private:
    UpdateRequest m_request;
    std::shared_ptr<UpdateLink> m_link;
};
