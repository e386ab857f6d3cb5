// Figures for the weather path, printed section by section. Not a test: the
// numbers depend on the machine. Build the calyra_bench target in a release
// configuration and run it by hand.
#include "bench/Benchmarks.h"
#include "weather/ProcessStartup.h"

#include <wx/init.h>

#include <cstdio>

int main()
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    const ProcessStartup startup; // set up as the program is

    std::printf("calyra_bench: PASS/MISS compare each figure with its goal; they are "
                "informational\nand do not change the exit code.\n\n");
    bool ok = EarlyStopSection();
    ok = UpdateLatencySection() && ok;
    ok = ParseThroughputSection() && ok;
    if (!ok)
        std::printf("Some measurement could not be taken (see ERROR above).\n");
    return ok ? 0 : 1;
}
