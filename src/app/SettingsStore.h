#pragma once

#include "app/Settings.h"

// Where the settings live: the framework's per-user configuration of this
// application and vendor (the registry on Windows, a file elsewhere).
namespace SettingsStore {
inline constexpr const char* AppName = "CalyraWeatherAemet";
inline constexpr const char* VendorName = "CalyraSoft";

// On Linux, keep the settings file where desktop users look for it:
// $XDG_CONFIG_HOME/CalyraWeatherAemet.conf (default ~/.config). Call before
// the configuration object is first used. Does nothing on other platforms.
void UsePlatformLocation();

// Makes an INI file (--config FILE) the store instead of the default one.
// Call before the configuration object is first used. The file is written
// only when the settings are saved.
void UseFile(const wxString& path);

// A name for the store that the settings are read from: the INI file's
// real path, or the default store's file (the registry key on Windows).
// Two programs using the same store get the same name.
wxString Identity(const wxString& configFile);
} // namespace SettingsStore
