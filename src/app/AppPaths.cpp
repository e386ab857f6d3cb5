#include "app/AppPaths.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace AppPaths {

namespace {

#ifdef __WINDOWS__
wxString LocalAppDataFolder()
{
    wxString base;
    if (!wxGetEnv("LOCALAPPDATA", &base) || base.empty())
        base = wxStandardPaths::Get().GetUserLocalDataDir().BeforeLast('\\');
    wxFileName dir = wxFileName::DirName(base);
    dir.AppendDir("CalyraWeather");
    return dir.GetPath(wxPATH_GET_VOLUME);
}
#else
// An XDG base folder: the variable when it holds an absolute path (relative
// ones are invalid and ignored), else the default under the home folder.
wxString XdgFolder(const char* variable, const char* homeRelativeDefault)
{
    wxString base;
    if (!wxGetEnv(variable, &base) || !wxFileName(base).IsAbsolute()) {
        wxFileName dir = wxFileName::DirName(wxGetHomeDir());
        dir.AppendDir(wxString(homeRelativeDefault).BeforeFirst('/'));
        dir.AppendDir(wxString(homeRelativeDefault).AfterFirst('/'));
        base = dir.GetPath();
    }
    wxFileName dir = wxFileName::DirName(base);
    dir.AppendDir("calyraweather");
    return dir.GetPath();
}
#endif

} // namespace

wxString ExecutableFolder()
{
    wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    return exe.GetPath(wxPATH_GET_VOLUME);
}

wxString CatalogFolder(const wxString& programFolder)
{
    wxFileName dir = wxFileName::DirName(programFolder);
    dir.AppendDir("Lang");
    return dir.GetPath(wxPATH_GET_VOLUME);
}

wxString UserDataFolder()
{
#ifdef __WINDOWS__
    const wxString folder = LocalAppDataFolder();
#else
    const wxString folder = XdgFolder("XDG_DATA_HOME", ".local/share");
#endif
    wxLogNull quiet; // a folder that cannot be made shows up when it is used
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

wxString UserStateFolder()
{
#ifdef __WINDOWS__
    return LocalAppDataFolder();
#else
    return XdgFolder("XDG_STATE_HOME", ".local/state");
#endif
}

} // namespace AppPaths
