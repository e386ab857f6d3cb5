// Test runner for the display-free core: initialises wxBase only.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    wxLog::SetLogLevel(wxLOG_FatalError); // as the program runs
    return RUN_ALL_TESTS();
}
