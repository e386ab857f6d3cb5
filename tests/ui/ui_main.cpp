// Test runner for the windows: starts the framework for GUI with a display
// (under xvfb-run when CTest runs it) and an active event loop, then runs the
// tests on this thread, the user-interface thread.
#include "support/FrameworkAsserts.h"
#include "support/ScratchFolder.h"
#include "weather/ProcessStartup.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <memory>

namespace {

class UiTestApp : public wxApp {
public:
    // The test program's own arguments belong to GoogleTest.
    bool OnInit() override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    wxApp::SetInstance(new UiTestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "ui_tests: cannot start the GUI (is there a display?)\n");
        return 2;
    }
    int result = 2;
    if (wxTheApp->CallOnInit()) {
        // As the program starts; tests bring their own store.
        auto startup = std::make_unique<ProcessStartup>();
        FailTestsOnFrameworkAsserts();
        wxInitAllImageHandlers();
        wxTheApp->SetExitOnFrameDelete(false); // tests close frames; the run goes on
        // Tests bring their own settings store; none may touch the user's.
        wxConfigBase::DontCreateOnDemand();
        // Nor the user's log and data folders: the frame logs every update.
        ScratchFolder userFolders;
        for (const char* variable : { "XDG_STATE_HOME", "XDG_DATA_HOME", "LOCALAPPDATA" })
            wxSetEnv(variable, userFolders.Path());
        {
            wxEventLoop loop;
            wxEventLoopActivator active(&loop);
            result = RUN_ALL_TESTS();
            // Let windows the tests destroyed go before the framework ends.
            wxTheApp->Yield(true);
        }
        wxTheApp->OnExit();
        startup.reset();
    }
    wxEntryCleanup();
    return result;
}
