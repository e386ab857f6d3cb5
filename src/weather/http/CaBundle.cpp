#include "weather/http/CaBundle.h"

#include "app/AppPaths.h"

#include <wx/filename.h>

wxString TrustedCaFile(const wxString& configured)
{
    if (!configured.empty())
        return configured;
#ifdef _WIN32
    // Missing, it makes every HTTPS download fail: never trust unchecked.
    return wxFileName(AppPaths::ExecutableFolder(), ShippedCaBundleName()).GetFullPath();
#else
    return wxString();
#endif
}
