#include "app/SettingsStore.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#ifdef __UNIX__
#include <climits>
#include <cstdlib>
#endif

namespace SettingsStore {
namespace {

// Follows symbolic links, so that two spellings of one file name one store.
wxString RealPath(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_CASE);
#ifdef __UNIX__
    char resolved[PATH_MAX];
    if (realpath(name.GetFullPath().fn_str(), resolved))
        return wxString(resolved, *wxConvFileName);
#endif
    return name.GetFullPath();
}

} // namespace

void UsePlatformLocation()
{
#if defined(__UNIX__) && !defined(__APPLE__)
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
#endif
}

void UseFile(const wxString& path)
{
    delete wxConfigBase::Set(new wxFileConfig(AppName, VendorName, path, wxString(),
        wxCONFIG_USE_LOCAL_FILE));
}

wxString Identity(const wxString& configFile)
{
    if (!configFile.empty())
        return RealPath(configFile);
#ifdef __WINDOWS__
    return wxString("HKEY_CURRENT_USER\\Software\\") + VendorName + "\\" + AppName;
#else
    return RealPath(wxFileConfig::GetLocalFileName(AppName));
#endif
}

} // namespace SettingsStore
