#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class SingleInstance;

// While it lives, takes the --quit requests of other starts and stops the
// runner as SIGTERM does (StopSignal::Request). Checks ten times a second,
// and ends at once with its owner: a --once run never waits for a check.
class QuitWatch {
public:
    explicit QuitWatch(const SingleInstance& instance);
    ~QuitWatch();
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};
