// Figures for the weather path, printed section by section. Not a test: the
// numbers depend on the machine. Build the calyra_bench target in a release
// configuration and run it by hand.
#include "bench/Benchmarks.h"
#include "weather/source/HttpLibrary.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

int main()
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    // Set up as the program is: quiet log, templates read from the archive.
    wxLog::SetLogLevel(wxLOG_FatalError);
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    HttpLibrary::Initialise();

    std::printf("calyra_bench: PASS/MISS compare each figure with its goal; they are "
                "informational\nand do not change the exit code.\n\n");
    bool ok = EarlyStopSection();
    ok = UpdateLatencySection() && ok;
    ok = ParseThroughputSection() && ok;
    if (!ok)
        std::printf("Some measurement could not be taken (see ERROR above).\n");

    HttpLibrary::Cleanup();
    return ok ? 0 : 1;
}
