// Test runner for the display-free core: initialises wxBase only.
#include "support/FrameworkAsserts.h"
#include "support/ScratchFolder.h"
#include "weather/source/HttpLibrary.h"

#include <gtest/gtest.h>

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    wxLog::SetLogLevel(wxLOG_FatalError); // as the program runs
    FailTestsOnFrameworkAsserts();
    wxFileSystem::AddHandler(new wxArchiveFSHandler); // as the program registers it
    HttpLibrary::Initialise();
    // Updates remember what their sources learnt in the state folder: never
    // the user's.
    ScratchFolder stateFolder;
    for (const char* variable : { "XDG_STATE_HOME", "LOCALAPPDATA" })
        wxSetEnv(variable, stateFolder.Path());
    const int result = RUN_ALL_TESTS();
    HttpLibrary::Cleanup();
    return result;
}
