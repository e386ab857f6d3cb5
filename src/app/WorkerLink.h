#pragma once

#include <wx/event.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

// What a window shares with the worker thread of ONE background job (an
// update, a station list): a cancel flag, the handler that receives the
// result, and the thread itself. The link owns its thread and joins it when
// it goes, never lets it run on alone: detaching first asks the job to stop,
// and every job polls the cancel flag, so that wait is short. The window
// detaches the link before it is destroyed, so a late result is dropped
// instead of reaching a dead window. Every job gets a link of its own, so a
// worker that ends late can never mark a later job as done.
class WorkerLink {
public:
    explicit WorkerLink(wxEvtHandler* target);
    // Asks a running job to stop, drops its result and joins its thread.
    virtual ~WorkerLink();
    WorkerLink(const WorkerLink&) = delete;
    WorkerLink& operator=(const WorkerLink&) = delete;

    std::atomic<bool> cancel { false };

    // Runs job on a thread of its own; false when no thread could be
    // started (then the job never runs). Once per link.
    bool Start(std::function<void(WorkerLink&)> job);

    // Stops delivery and asks the running job to stop.
    void Detach();
    // Hands the event to the target's queue; false when detached (the event
    // is then dropped). Called by the job.
    bool Deliver(std::unique_ptr<wxEvent> event);

    // True from Start until the job has returned.
    bool IsRunning() const;
    // True when the job has returned and its thread has ended, at the latest
    // after limit. Never called from the job itself.
    bool WaitUntilDone(std::chrono::milliseconds limit);

private:
    std::mutex m_mutex; // guards m_target
    wxEvtHandler* m_target;
    std::future<void> m_done;
    std::thread m_thread;
};
