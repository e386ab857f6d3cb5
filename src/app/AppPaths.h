#pragma once

#include <wx/string.h>

// Folders the program reads its shipped data from. They follow the
// executable, not the current working directory.
namespace AppPaths {
// Folder of the running executable, with its volume, no trailing separator.
wxString ExecutableFolder();
// The "Lang" folder of translation catalogues inside a program folder.
wxString CatalogFolder(const wxString& programFolder);
} // namespace AppPaths
