/*
 * Runs one job on its own thread and passes its events to a window's queue. Start ties the job's
 * end to a future, which IsRunning and WaitUntilDone read; Detach clears the target that Deliver
 * tests under the same mutex.
 */
#include "app/WorkerLink.h"

#include <system_error>

WorkerLink::WorkerLink(wxEvtHandler* target)
    : m_target(target)
{
}

WorkerLink::~WorkerLink()
{
    Detach();
    if (m_thread.joinable())
        m_thread.join();
}

bool WorkerLink::Start(std::function<void(WorkerLink&)> job)
{
    std::packaged_task<void()> task([this, job = std::move(job)] { job(*this); });
    std::future<void> done = task.get_future();
    try {
        m_thread = std::thread(std::move(task));
    } catch (const std::system_error&) {
        return false;
    }
    // Set only once the thread exists: after a failed start m_done stays invalid, so WaitUntilDone
    // returns true at once.
    m_done = std::move(done);
    return true;
}

void WorkerLink::Detach()
{
    cancel = true;
    // Waits out a Deliver that is still queueing, so none uses the target after this returns.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_target = nullptr;
}

bool WorkerLink::Deliver(std::unique_ptr<wxEvent> event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_target)
        return false;
    m_target->QueueEvent(event.release()); // thread-safe; the UI thread handles it
    return true;
}

bool WorkerLink::IsRunning() const
{
    return m_done.valid() && m_done.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool WorkerLink::WaitUntilDone(std::chrono::milliseconds limit)
{
    if (m_done.valid() && m_done.wait_for(limit) != std::future_status::ready)
        return false;
    if (m_thread.joinable())
        m_thread.join(); // past the job already: only the thread's own exit is left
    return true;
}
