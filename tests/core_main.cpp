// Test runner for the display-free core: initialises wxBase only.
#include "support/FrameworkAsserts.h"
#include "support/ScratchFolder.h"
#include "weather/ProcessStartup.h"

#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/utils.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    const ProcessStartup startup; // as the program starts; tests bring their own store
    FailTestsOnFrameworkAsserts();
    // Updates remember what their sources learnt in the state folder: never
    // the user's.
    ScratchFolder stateFolder;
    for (const char* variable : { "XDG_STATE_HOME", "LOCALAPPDATA" })
        wxSetEnv(variable, stateFolder.Path());
    return RUN_ALL_TESTS();
}
