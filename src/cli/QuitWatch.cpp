#include "cli/QuitWatch.h"

#include "app/SingleInstance.h"
#include "cli/StopSignal.h"

#include <chrono>

QuitWatch::QuitWatch(const SingleInstance& instance)
    : m_thread([this, &instance] {
        while (!m_done.load()) {
            if (instance.TakeQuitRequest())
                StopSignal::Request();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    })
{
}

QuitWatch::~QuitWatch()
{
    m_done.store(true);
    m_thread.join();
}
