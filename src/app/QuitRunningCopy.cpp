/*
 * Looks whether the store's lock is held, asks the holder to quit if it is, and turns the outcome
 * into a console line and an exit status.
 */
#include "app/QuitRunningCopy.h"

#include "app/ConsoleOutput.h"
#include "app/SingleInstance.h"

#include <wx/intl.h>

#include <cstdio>

int QuitRunningCopy(const wxString& storeIdentity, std::chrono::milliseconds wait)
{
    if (!SingleInstance::IsHeld(storeIdentity)) {
        WriteConsoleLine(stdout, _("CalyraWeather is not running with these settings."));
        return 0;
    }
    // When this fails, the message gives whole seconds: a wait of 1500 ms prints as 1.
    if (SingleInstance::AskToQuit(storeIdentity, wait)) {
        WriteConsoleLine(stdout, _("CalyraWeather has closed."));
        return 0;
    }
    // TRANSLATORS: %ld is a number of seconds
    WriteConsoleLine(stderr,
        wxString::Format(_("CalyraWeather did not close within %ld seconds."),
            static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(wait).count())));
    return 1;
}
