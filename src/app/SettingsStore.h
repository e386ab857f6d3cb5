#pragma once

#include "app/Settings.h"

#include <wx/string.h>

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

// What became of the settings file at start-up.
enum class FileState {
    Sound, // read as it is (or there is none, or the store is the registry)
    SetAside, // damaged: renamed to setAsidePath; the defaults apply
    Ignored, // damaged and could not be renamed: left alone, not read, and
             // nothing is saved this run; the defaults apply
};

struct FileCheck {
    FileState state = FileState::Sound;
    wxString path; // the settings file
    wxString setAsidePath; // "<path>.bad" when set aside
};

// The settings file of this application, as the framework names it.
wxString FilePath();

// On Linux, makes the settings file (UseFile's, or the default one) readable
// and writable by its owner only: call after saving a secret (the OpenData
// key) to it. Does nothing where the store is the registry.
void MakePrivate();

// Sets the file aside as "<path>.bad" (replacing an older one) when the
// framework's reader would trip over it; see IsSoundSettingsFile.
FileCheck SetAsideIfDamaged(const wxString& path);

// Checks the settings file before the framework first reads it: call after
// SetAppName/SetVendorName and before wxConfigBase::Get(). The file is
// configFile when one is given (an INI file named by the user, on every
// platform), else the default store's file; where the default store is the
// registry there is nothing to check. When a damaged file cannot be set
// aside, installs an empty configuration object with no file, so the
// damaged file is neither read nor overwritten; a configFile must then not
// be opened as the store either.
FileCheck PrepareFile(const wxString& configFile = wxString());

// The status text for the outcome; empty when the file was sound.
wxString FileCheckText(const FileCheck& check);
} // namespace SettingsStore
