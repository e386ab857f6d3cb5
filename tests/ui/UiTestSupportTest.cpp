// The harness that the window tests stand on.
#include "ui/UiTestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

// Generous bound: only reached when the awaited thing never happens.
constexpr auto kWait = 10s;

// Events another thread queues, as an update's worker does, are delivered.
TEST(UiTestSupport, PumpUntilDeliversEventsQueuedByAnotherThread)
{
    bool delivered = false;
    std::thread worker([&delivered] { wxTheApp->CallAfter([&delivered] { delivered = true; }); });
    worker.join();
    EXPECT_TRUE(UiTest::PumpUntil([&delivered] { return delivered; }, kWait));
}

TEST(UiTestSupport, PumpUntilDeliversTimerEvents)
{
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&ticks](wxTimerEvent&) { ++ticks; });
    timer.Start(20);
    EXPECT_TRUE(UiTest::PumpUntil([&ticks] { return ticks >= 3; }, kWait));
    timer.Stop();
}

TEST(UiTestSupport, PumpUntilGivesUpWhenTheConditionNeverHolds)
{
    int asked = 0;
    EXPECT_FALSE(UiTest::PumpUntil(
        [&asked] {
            ++asked;
            return false;
        },
        30ms));
    EXPECT_GE(asked, 2) << "checked before and after waiting";
}

// Destroying a frame only schedules its deletion; pumping completes it.
TEST(UiTestSupport, PumpCompletesTheDeletionOfDestroyedWindows)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    frame->Show();
    wxWeakRef<wxFrame> alive(frame);
    frame->Destroy();
    EXPECT_TRUE(UiTest::PumpUntil([&alive] { return !alive; }, kWait));
}

TEST(UiTestSupport, FrameworkAssertionsFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}
