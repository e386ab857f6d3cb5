// The bytes of a settings file. One the guard passes, or the mended text of
// one it mends, is read, changed and written back by the framework's reader
// exactly as the program does, and must not make it assert; one that is not
// text is never read.
#include "FuzzSupport.h"

#include "app/Settings.h"
#include "app/SettingsFileGuard.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSetUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SettingsFileCheck check = CheckSettingsFile(bytes);
    if (check.verdict == SettingsFileCheck::Verdict::Unreadable)
        return 0;
    if (check.verdict == SettingsFileCheck::Verdict::Mended) {
        const std::string mended = check.mended.utf8_string();
        FuzzCheck(IsSoundSettingsFile(mended), "the mended text is sound");
        FuzzWriteScratchFile(mended);
    } else {
        FuzzWriteScratchFile(bytes);
    }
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
