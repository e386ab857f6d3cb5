#pragma once

#include <atomic>
#include <thread>

class SingleInstance;

// While it lives, takes the --quit requests of other starts and stops the
// runner as SIGTERM does (StopSignal::Request). Checks ten times a second.
class QuitWatch {
public:
    explicit QuitWatch(const SingleInstance& instance);
    ~QuitWatch();
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;

private:
    std::atomic<bool> m_done { false };
    std::thread m_thread;
};
