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

// The user's own folder for the program's files, such as the default export
// file: $XDG_DATA_HOME/calyraweather (default ~/.local/share/calyraweather)
// on Linux, %LOCALAPPDATA%\CalyraWeather on Windows. Created when missing;
// the path is returned even when that fails.
wxString UserDataFolder();
// The folder for the log: $XDG_STATE_HOME/calyraweather (default
// ~/.local/state/calyraweather) on Linux, %LOCALAPPDATA%\CalyraWeather on
// Windows. Not created here.
wxString UserStateFolder();
} // namespace AppPaths
