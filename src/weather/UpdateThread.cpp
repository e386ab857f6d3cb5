#include "weather/UpdateThread.h"

#include <system_error>

wxDEFINE_EVENT(EVT_UPDATE_FINISHED, wxThreadEvent);

UpdateLink::UpdateLink(wxEvtHandler* target)
    : m_target(target)
{
}

UpdateLink::~UpdateLink()
{
    // Dropped without a successful wait, or by the worker itself as it ends:
    // reclaim a worker that has finished, let one that still runs go.
    if (!m_worker.joinable())
        return;
    if (m_worker.get_id() != std::this_thread::get_id() && !IsRunning())
        m_worker.join();
    else
        m_worker.detach();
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
    std::lock_guard<std::mutex> join(m_joinMutex);
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join(); // past the update already: only the thread's own exit is left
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
    copy.source = observation.source.Clone();
    copy.place = observation.place.Clone();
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
    copy.dataHour = outcome.dataHour.Clone();
    copy.source = outcome.source.Clone();
    for (wxString& note : copy.notes)
        note = note.Clone();
    return copy;
}

std::shared_ptr<UpdateLink> UpdateThread::Start(const UpdateRequest& request, wxEvtHandler* target)
{
    auto link = std::make_shared<UpdateLink>(target);
    link->MarkRunning();
    std::lock_guard<std::mutex> join(link->m_joinMutex);
    try {
        // The worker shares the link, so a window that lets go of it early
        // leaves the worker nothing dangling.
        link->m_worker = std::thread([request, link]() mutable {
            Run(request, *link);
            link.reset(); // may be the last share: the link then lets this thread go
        });
    } catch (const std::system_error&) {
        link->MarkDone();
        return nullptr;
    }
    return link;
}

void UpdateThread::Run(const UpdateRequest& request, UpdateLink& link)
{
    const UpdateOutcome outcome = RunUpdate(request, &link.cancel);

    // Queued as is, not cloned: its strings must share no buffer with
    // anything this thread still owns.
    auto event = std::make_unique<wxThreadEvent>(EVT_UPDATE_FINISHED, wxID_ANY);
    event->SetInt(outcome.observation.stationFound ? 1 : 0);
    event->SetString(outcome.page.Clone());
    event->SetExtraLong(static_cast<long>(outcome.exportOutcome.result));
    event->SetPayload(IndependentCopy(outcome));
    link.Deliver(std::move(event));
    link.MarkDone();
}
