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
} // namespace SettingsStore
