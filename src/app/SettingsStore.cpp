#include "app/SettingsStore.h"

#include <wx/stdpaths.h>

namespace SettingsStore {

void UsePlatformLocation()
{
#if defined(__UNIX__) && !defined(__APPLE__)
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
#endif
}

} // namespace SettingsStore
