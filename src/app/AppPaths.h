#pragma once

#include <wx/string.h>

// Folders the program reads its shipped data from (they follow the
// executable, not the current working directory), and the per-user folders
// it writes to.
namespace AppPaths {
// Folder of the running executable, with its volume, no trailing separator.
wxString ExecutableFolder();
// The "Lang" folder of translation catalogues inside a program folder.
wxString CatalogFolder(const wxString& programFolder);
// The user manual's page inside a program folder: manual/manual.html, with
// the pictures it shows beside it. Whether it is there is for the caller to
// check.
wxString ManualFile(const wxString& programFolder);

// The user's own folder for the program's files, such as the default export
// file: $XDG_DATA_HOME/calyraweather (default ~/.local/share/calyraweather)
// on Linux, %LOCALAPPDATA%\CalyraWeather on Windows. Created when missing;
// the path is returned even when that fails.
wxString UserDataFolder();
// The folder for the log: $XDG_STATE_HOME/calyraweather (default
// ~/.local/state/calyraweather) on Linux, %LOCALAPPDATA%\CalyraWeather on
// Windows. Not created here.
wxString UserStateFolder();

// The file an export path setting names. A relative path lies in
// UserDataFolder(), so the window and the runner write one file whatever
// folder they were started in; an absolute path is kept as it is. Empty
// stays empty.
wxString ExportFilePath(const wxString& setting);

// True when `folder` is the system's own folder (Windows or its System32),
// where Windows starts programs from its Run key and the Task Scheduler.
bool IsSystemFolder(const wxString& folder);
// Moves out of the system's folder into UserDataFolder(), so that a relative
// export path never lands among the system's files. Does nothing when the
// program was started anywhere else. Returns the working folder in use.
wxString LeaveSystemFolder();
} // namespace AppPaths
