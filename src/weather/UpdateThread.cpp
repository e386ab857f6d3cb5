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

bool UpdateLink::IsRunning()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

bool UpdateLink::WaitUntilDone(std::chrono::milliseconds limit)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_doneChanged.wait_for(lock, limit, [this] { return !m_running; }))
            return false;
    }
    JoinWorker();
    return true;
}

void UpdateLink::JoinWorker()
{
    // Deleting the thread releases its share of this link.
    const std::shared_ptr<UpdateLink> self = shared_from_this();
    std::lock_guard<std::mutex> join(m_joinMutex);
    wxThread* worker = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::swap(worker, m_worker);
    }
    if (worker) {
        worker->Wait(); // past Entry already: only its exit code is left
        delete worker;
    }
}

namespace {

Observation IndependentCopy(const Observation& observation)
{
    Observation copy = observation;
    copy.location = observation.location.Clone();
    copy.observationPoint = observation.observationPoint.Clone();
    copy.observationTime = observation.observationTime.Clone();
    copy.temperatureDecimals = observation.temperatureDecimals.Clone();
    copy.temperature = observation.temperature.Clone();
    copy.humidity = observation.humidity.Clone();
    copy.wind = observation.wind.Clone();
    copy.windDirection = observation.windDirection.Clone();
    copy.observationHour = observation.observationHour.Clone();
    return copy;
}

} // namespace

UpdateOutcome IndependentCopy(const UpdateOutcome& outcome)
{
    UpdateOutcome copy = outcome;
    copy.page = outcome.page.Clone();
    copy.observation = IndependentCopy(outcome.observation);
    copy.lastGood = IndependentCopy(outcome.lastGood);
    copy.exportOutcome.path = outcome.exportOutcome.path.Clone();
    copy.exportOutcome.error = outcome.exportOutcome.error.Clone();
    copy.observationHour = outcome.observationHour.Clone();
    return copy;
}

UpdateThread::UpdateThread(const UpdateRequest& request, std::shared_ptr<UpdateLink> link)
    : wxThread(wxTHREAD_JOINABLE)
    , m_request(request)
    , m_link(std::move(link))
{
}

std::shared_ptr<UpdateLink> UpdateThread::Start(const UpdateRequest& request, wxEvtHandler* target)
{
    auto link = std::make_shared<UpdateLink>(target);
    auto* thread = new UpdateThread(request, link);
    link->MarkRunning();
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        delete thread; // never ran
        link->MarkDone();
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(link->m_mutex);
    link->m_worker = thread;
    return link;
}

wxThread::ExitCode UpdateThread::Entry()
{
    const UpdateOutcome outcome = RunUpdate(m_request, &m_link->cancel);

    // Queued as is, not cloned: its strings must share no buffer with
    // anything this thread still owns.
    auto event = std::make_unique<wxThreadEvent>(EVT_UPDATE_FINISHED, wxID_ANY);
    event->SetInt(outcome.observation.stationFound ? 1 : 0);
    event->SetString(outcome.page.Clone());
    event->SetExtraLong(static_cast<long>(outcome.exportOutcome.result));
    event->SetPayload(IndependentCopy(outcome));
    m_link->Deliver(std::move(event));
    m_link->MarkDone();
    return 0;
}
