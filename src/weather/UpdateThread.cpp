#include "weather/UpdateThread.h"

wxDEFINE_EVENT(EVT_UPDATE_FINISHED, wxThreadEvent);

UpdateLink::UpdateLink(wxEvtHandler* target)
    : m_target(target)
{
}

void UpdateLink::Detach()
{
    cancel = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_target = nullptr;
}

bool UpdateLink::Deliver(std::unique_ptr<wxEvent> event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_target)
        return false;
    m_target->QueueEvent(event.release()); // thread-safe; the UI thread handles it
    return true;
}

void UpdateLink::MarkRunning()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = true;
}

void UpdateLink::MarkDone()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }
    m_doneChanged.notify_all();
}

bool UpdateLink::WaitUntilDone(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_doneChanged.wait_for(lock, limit, [this] { return !m_running; });
}

UpdateThread::UpdateThread(const UpdateRequest& request, std::shared_ptr<UpdateLink> link)
    : wxThread(wxTHREAD_DETACHED)
    , m_request(request)
    , m_link(std::move(link))
{
}

bool UpdateThread::Start(const UpdateRequest& request, const std::shared_ptr<UpdateLink>& link)
{
    auto* thread = new UpdateThread(request, link);
    link->MarkRunning();
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        delete thread; // never ran, so it cannot delete itself
        link->MarkDone();
        return false;
    }
    return true;
}

wxThread::ExitCode UpdateThread::Entry()
{
    const UpdateResult result = RunUpdate(m_request, &m_link->cancel);

    // Queued as is, not cloned: the page string must share no buffer with
    // anything this thread still owns.
    auto event = std::make_unique<wxThreadEvent>(EVT_UPDATE_FINISHED, wxID_ANY);
    event->SetInt(result.stationFound ? 1 : 0);
    event->SetString(result.page.Clone());
    event->SetExtraLong(static_cast<long>(result.exportResult));
    m_link->Deliver(std::move(event));
    m_link->MarkDone();
    return 0;
}
