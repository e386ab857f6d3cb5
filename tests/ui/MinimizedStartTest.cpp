#include "app/SingleInstance.h"
#include "ui/ComeForwardTimer.h"
#include "ui/MainFrame.h"

#include "support/ScratchFolder.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/taskbar.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

// --minimized: the program builds the frame and, instead of showing it,
// sends it to the tray. With no station chosen the first update asks no
// server.
TEST(MinimizedStart, WithoutATrayTheWindowIsShownIconised)
{
#ifdef __WINDOWS__
    GTEST_SKIP() << "Windows always has a notification area";
#endif
    ASSERT_FALSE(wxTaskBarIcon::IsAvailable()) << "this test needs a desktop without a tray";
    ScratchFolder folder;
    wxStringInputStream empty("");
    auto* config = new wxFileConfig(empty);
    config->Write("export/file", folder.File("weather.ini"));
    delete wxConfigBase::Set(config);

    UiTest::OwnedWindow<MainFrame> frame(new MainFrame(nullptr, "CalyraWeather"));
    ASSERT_FALSE(frame->IsShown());
    frame->MinimizeToTray();
    UiTest::PumpUntil([&] { return !frame->IsUpdating(); }, 30s);
    EXPECT_TRUE(frame->IsShown()); // hidden, nothing could bring it back

    frame.reset();
    delete wxConfigBase::Set(nullptr);
}

// A second start on the same settings: the hidden window shows itself and
// the second start learns that it did.
TEST(ComeForward, HiddenWindowComesForwardWhenASecondStartAsks)
{
    ScratchFolder folder;
    wxStringInputStream empty("");
    auto* config = new wxFileConfig(empty);
    config->Write("export/file", folder.File("weather.ini"));
    delete wxConfigBase::Set(config);

    SingleInstance running("/home/radio/one.ini", folder.Path());
    // Another top-level window made first, as a tray icon's hidden window is
    // on Windows: the request still reaches the main window.
    UiTest::OwnedWindow<wxFrame> other(new wxFrame(nullptr, wxID_ANY, "other"));
    UiTest::OwnedWindow<MainFrame> frame(new MainFrame(nullptr, "CalyraWeather"));
    ComeForwardTimer timer(running, frame.get());
    UiTest::PumpUntil([&] { return !frame->IsUpdating(); }, 30s);
    ASSERT_FALSE(frame->IsShown());

    std::atomic<bool> done { false };
    bool handedOver = false;
    std::thread second([&] {
        SingleInstance asker("/home/radio/one.ini", folder.Path());
        handedOver = asker.AskToComeForward(std::chrono::seconds(10));
        done = true;
    });
    UiTest::PumpUntil([&] { return done.load(); }, 15s);
    second.join();
    EXPECT_TRUE(handedOver);
    EXPECT_TRUE(frame->IsShown());

    frame.reset();
    delete wxConfigBase::Set(nullptr);
}

} // namespace
