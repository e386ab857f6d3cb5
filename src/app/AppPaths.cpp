/*
 * Works out the folders and files that the program reads and writes, from the executable's
 * location, environment variables and the user's home. Nothing is cached, so a changed variable
 * shows in the next call. ExportFilePath puts relative settings under UserDataFolder, and
 * LeaveSystemFolder moves the process there when IsSystemFolder recognises the current folder.
 */
#include "app/AppPaths.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#endif

namespace AppPaths {

namespace {

#ifdef __WINDOWS__
wxString LocalAppDataFolder()
{
    wxString base;
    // The fallback path ends in the application's own folder, so that part is cut off before the
    // fixed name is added.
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
        // AppendDir takes one folder at a time, so ".local/share" is split at its slash into
        // ".local" and "share".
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
    // DirName takes the whole string as a folder; a plain wxFileName would treat its last part as
    // a file.
    wxFileName dir = wxFileName::DirName(programFolder);
    dir.AppendDir("Lang");
    return dir.GetPath(wxPATH_GET_VOLUME);
}

wxString ManualFile(const wxString& programFolder)
{
    wxFileName file(wxFileName::DirName(programFolder).GetPath(wxPATH_GET_VOLUME), "manual.html");
    file.AppendDir("manual");
    return file.GetFullPath();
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

wxString ExportFilePath(const wxString& setting)
{
    // Made absolute, an empty setting would turn into the data folder itself.
    if (setting.empty())
        return setting;
    wxFileName name(setting);
    if (name.IsAbsolute())
        return setting;
    name.MakeAbsolute(UserDataFolder());
    return name.GetFullPath();
}

bool IsSystemFolder(const wxString& folder)
{
#ifdef __WINDOWS__
    wchar_t buffer[MAX_PATH];
    const auto same = [&folder](const wchar_t* system) {
        return wxFileName::DirName(folder).SameAs(wxFileName::DirName(system));
    };
    // Both calls fill the same buffer, so the first result is compared before the second call
    // overwrites it.
    if (::GetSystemDirectoryW(buffer, MAX_PATH) && same(buffer))
        return true;
    return ::GetWindowsDirectoryW(buffer, MAX_PATH) && same(buffer);
#else
    wxUnusedVar(folder);
    return false; // Linux starts autostart entries and services in the home folder
#endif
}

wxString LeaveSystemFolder()
{
    const wxString current = wxGetCwd();
    if (!IsSystemFolder(current))
        return current;
    const wxString folder = UserDataFolder();
    wxLogNull quiet; // the export outcome names the path that was really used
    // A failed move leaves the process where it was, so the old folder is then the true answer.
    return wxSetWorkingDirectory(folder) ? folder : current;
}

} // namespace AppPaths
