#pragma once

#include "weather/UpdateTask.h"

#include <wx/event.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Posted once per update. GetPayload<UpdateOutcome>(): the whole outcome (the
// event's own copy). GetInt(): 1 when the station's data arrived.
// GetString(): the report page. GetExtraLong(): the ExportResult.
// A thread event rather than a command event: it belongs to wxBase, so the
// worker stays free of GUI code, and it is made to cross threads.
wxDECLARE_EVENT(EVT_UPDATE_FINISHED, wxThreadEvent);

// What the window shares with the worker of ONE update: a cancel flag, the
// handler that receives the result, and a way to wait for the end. Every
// update gets a link of its own, so a worker that ends late can never mark a
// later update as done. The window detaches the link before it is destroyed,
// so a late result is dropped instead of reaching a dead window.
// The link owns its worker thread: the wait that sees the update done also
// joins the thread, so nothing of it still runs once WaitUntilDone returns
// true. A link dropped while its worker still runs lets that thread go, so a
// stuck worker never holds up closing the program.
class UpdateLink {
public:
    explicit UpdateLink(wxEvtHandler* target);
    ~UpdateLink();
    UpdateLink(const UpdateLink&) = delete;
    UpdateLink& operator=(const UpdateLink&) = delete;

    std::atomic<bool> cancel{false};

    // Stops delivery and asks the running update to stop.
    void Detach();
    // Hands the event to the target's queue; false when detached (the event
    // is then dropped).
    bool Deliver(std::unique_ptr<wxEvent> event);

    void MarkRunning();
    void MarkDone();
    bool IsRunning();
    // True when this link's update no longer runs and its thread has ended,
    // at the latest after limit. Never called from the worker itself.
    bool WaitUntilDone(std::chrono::milliseconds limit);

private:
    friend class UpdateThread;
    void JoinWorker();

    std::mutex m_joinMutex; // guards m_worker; held while a waiter joins it
    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    wxEvtHandler* m_target;
    bool m_running = false;
};

// Runs one update on a thread of its own and posts EVT_UPDATE_FINISHED. A
// plain joinable thread rather than a wxThread: a detached wxThread still runs
// the framework's exit code after saying it is done, and the framework waits
// at shutdown for every joinable wxThread, stuck or not.
class UpdateThread {
public:
    // Starts a worker for one update, with a new link to the target. Returns
    // that link, or nullptr when the thread could not be started (then no
    // event will come).
    static std::shared_ptr<UpdateLink> Start(const UpdateRequest& request, wxEvtHandler* target);

private:
    static void Run(const UpdateRequest& request, UpdateLink& link);
};

// A copy whose strings share no buffer with the original, to hand to
// another thread.
UpdateOutcome IndependentCopy(const UpdateOutcome& outcome);
