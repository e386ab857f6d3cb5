/*
 * Polls for quit requests on a thread that the destructor wakes and joins.
 */
#include "cli/QuitWatch.h"

#include "app/SingleInstance.h"
#include "cli/StopSignal.h"

#include <chrono>

QuitWatch::QuitWatch(const SingleInstance& instance)
    : m_thread([this, &instance] {
        // m_thread is declared last, so the members used here already exist.
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done) {
            // Unlocked, so the destructor can set m_done during a check.
            lock.unlock();
            if (instance.TakeQuitRequest())
                StopSignal::Request();
            lock.lock();
            m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; });
        }
    })
{
}

QuitWatch::~QuitWatch()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
}
