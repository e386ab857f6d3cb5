// The bytes of a settings file. One the guard passes is read, changed and
// written back by the framework's reader exactly as the program does, and
// must not make it assert; one the guard refuses is set aside unread.
#include "FuzzSupport.h"

#include "app/Settings.h"
#include "app/SettingsFileGuard.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSetUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!IsSoundSettingsFile(bytes))
        return 0;

    FuzzWriteScratchFile(bytes);
    wxFileConfig config(
        wxEmptyString, wxEmptyString, FuzzScratchFile(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config.DisableAutoSave();
    Settings settings;
    settings.Load(&config);
    settings.station = "Almería, Aeropuerto";
    settings.Save(&config);
    wxStringOutputStream written;
    config.Save(written);
    FuzzCheck(IsSoundSettingsFile(written.GetString().utf8_string()),
        "what the reader writes back is sound");
    return 0;
}
