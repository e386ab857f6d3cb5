#include "ui/UiTestSupport.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace UiTest {

void Pump()
{
    // onlyIfNeeded: a handler that pumps from inside a yield gets no
    // recursion assertion.
    wxTheApp->Yield(true);
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        Pump();
        if (done())
            return true;
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return done();
        // Sleep in the loop until a native event arrives (a thread's queued
        // event wakes it too) or a short slice passes, then look again.
        const long slice = static_cast<long>(std::min<long long>(left.count(), 10));
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->DispatchTimeout(static_cast<unsigned long>(slice));
        else
            wxMilliSleep(static_cast<unsigned long>(slice));
    }
}

bool DestroyAndWait(wxWindow* window, std::chrono::milliseconds timeout)
{
    wxWeakRef<wxWindow> alive(window);
    window->Destroy();
    return PumpUntil([&alive] { return !alive; }, timeout);
}

void WindowDestroyer::operator()(wxWindow* window) const
{
    // A window left behind would receive the events of later tests.
    EXPECT_TRUE(DestroyAndWait(window, std::chrono::seconds(10))) << "window not deleted";
}

} // namespace UiTest
