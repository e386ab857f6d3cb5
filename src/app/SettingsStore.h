#pragma once

#include "app/Settings.h"
#include "app/SettingsFileGuard.h"

#include <wx/string.h>

#include <vector>

class wxConfigBase;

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
    Mended, // read with each repeated group as one group (later keys win) and
            // empty keys dropped; the file is left as it is until settings are
            // saved. `issues` says what was mended
    SetAside, // the default store's file is not text: renamed to setAsidePath;
              // the defaults apply
    Ignored, // the same, but it could not be renamed: left alone, not read,
             // and nothing is saved this run; the defaults apply
    Refused, // a file the user named is not text: it is left alone and the
             // program must not run (usage error); `issues` says where
};

struct FileCheck {
    FileState state = FileState::Sound;
    wxString path; // the settings file
    wxString setAsidePath; // "<path>.bad" when set aside
    std::vector<SettingsFileIssue> issues;
};

// The settings file of this application, as the framework names it.
wxString FilePath();

// On Linux, makes the settings file (UseFile's, or the default one) readable
// and writable by its owner only: call after saving a secret (the OpenData
// key) to it. Does nothing where the store is the registry.
void MakePrivate();

// Opens the settings store before the framework first reads it: call after
// SetAppName/SetVendorName and before wxConfigBase::Get(). The store is
// configFile when one is given (an INI file named by the user, on every
// platform), else the default store (a file, or the registry on Windows).
// A file that the framework's reader would trip over is read mended; one
// that is not text is, for the default store, set aside (or, when that
// fails, neither read nor overwritten: an empty store of its own is
// installed), and for a file the user named, refused: then nothing is
// installed and the caller must stop. A file the user named is never moved.
FileCheck PrepareFile(const wxString& configFile = wxString());

// Whether the store holds a secret: the OpenData key, or a proxy address
// with a user (and so a password).
bool HoldsSecret(wxConfigBase* config);

// Writes the store out after the settings were saved to it: a file store
// through WriteSettingsFile (owner-only when it holds a secret, renamed
// over the old file in one step), the registry as it does. Nothing is
// written while a damaged file could not be set aside (FileState::Ignored).
// False when the file could not be written.
bool WriteOut(wxConfigBase* config);

// When the store's file holds a secret that others may read: the warning
// for the status line and the runner (translated) and for the log
// (untranslated); empty otherwise.
wxString ExposedSecretText(wxConfigBase* config);
wxString ExposedSecretLogText(wxConfigBase* config);

// The status text for the outcome (translated); empty when the file was
// sound. For Refused, the whole error, naming the file, the line and what
// is wrong.
wxString FileCheckText(const FileCheck& check);
// The same for the log file, untranslated; empty when the file was sound.
wxString FileCheckLogText(const FileCheck& check);
} // namespace SettingsStore
