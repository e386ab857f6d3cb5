/*
 * Downloads a region's station names on a detached thread and hands them to a window as an
 * EVT_STATION_LIST event. The thread and the window's side share a StationListLink, which carries
 * the cancel flag and the event's target. Detach must be called before the target is destroyed;
 * from then on Deliver drops its event.
 */
#include "weather/source/StationListWorker.h"

#include "weather/source/StationList.h"

#include <wx/thread.h>

wxDEFINE_EVENT(EVT_STATION_LIST, wxThreadEvent);

StationListLink::StationListLink(wxEvtHandler* target)
    : m_target(target)
{
}

void StationListLink::Detach()
{
    // Set before taking the lock, so the download is told to stop at once.
    cancel = true;
    // Waits for a Deliver under way; once Detach returns, nothing more is queued to the target.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_target = nullptr;
}

bool StationListLink::Deliver(std::unique_ptr<wxEvent> event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_target)
        return false;
    // Queued with the lock still held, so the target cannot be detached between the test and the
    // call. QueueEvent takes ownership, hence the release.
    m_target->QueueEvent(event.release()); // thread-safe; handled on the UI thread
    return true;
}

namespace {

class StationListThread : public wxThread {
public:
    StationListThread(const ServerConfig& server, const wxString& regionCode, unsigned generation,
        std::shared_ptr<StationListLink> link)
        : wxThread(wxTHREAD_DETACHED)
        , m_regionCode(regionCode.Clone())
        , m_generation(generation)
        , m_link(std::move(link))
    {
        m_server.url = server.url.Clone();
        m_server.caFile = server.caFile.Clone();
    }

protected:
    ExitCode Entry() override
    {
        auto event = std::make_unique<wxThreadEvent>(EVT_STATION_LIST, wxID_ANY);
        {
            // The strings handed over are copies no one else holds: wxString
            // counts its references without locking.
            StationListResult result;
            result.generation = m_generation;
            result.regionCode = m_regionCode.Clone();
            for (const wxString& name :
                FetchStationNames(m_server, m_regionCode, &result.status, &m_link->cancel))
                result.names.push_back(name.Clone());
            // The block ends right after this, so the local result is gone before the UI thread
            // can touch the payload's strings.
            event->SetPayload(result);
        }
        m_link->Deliver(std::move(event));
        return 0;
    }

private:
    ServerConfig m_server;
    wxString m_regionCode;
    unsigned m_generation;
    std::shared_ptr<StationListLink> m_link;
};

} // namespace

bool StartStationListDownload(const ServerConfig& server, const wxString& regionCode,
    unsigned generation, const std::shared_ptr<StationListLink>& link)
{
    // Once Run succeeds the detached thread deletes itself, possibly before this function returns,
    // so the pointer must not be used after that.
    auto* thread = new StationListThread(server, regionCode, generation, link);
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        delete thread; // never ran, so it cannot delete itself
        return false;
    }
    return true;
}
