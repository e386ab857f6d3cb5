// Test runner for the display-free core: initialises wxBase only.
#include "support/FrameworkAsserts.h"
#include "weather/ProcessStartup.h"

#include <gtest/gtest.h>

#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    const ProcessStartup startup; // as the program starts; tests bring their own store
    FailTestsOnFrameworkAsserts();
    return RUN_ALL_TESTS();
}
