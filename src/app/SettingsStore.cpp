#include "app/SettingsStore.h"

#include "app/FileBytes.h"
#include "app/SettingsFileGuard.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace SettingsStore {
namespace {

// Follows symbolic links, so that two spellings of one file name one store.
wxString RealPath(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_CASE);
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(
        std::filesystem::u8path(name.GetFullPath().utf8_string()), error);
    if (error)
        return name.GetFullPath();
    return wxString::FromUTF8(resolved.u8string());
}

} // namespace

void UsePlatformLocation()
{
#if defined(__UNIX__) && !defined(__APPLE__)
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
#endif
}

namespace {
wxString g_namedFile; // the file UseFile made the store
} // namespace

void UseFile(const wxString& path)
{
    g_namedFile = path;
    auto* config = new wxFileConfig(AppName, VendorName, path, wxString(), wxCONFIG_USE_LOCAL_FILE);
    // Values are taken as written: "$HOME" in a path is not the folder.
    config->SetExpandEnvVars(false);
    delete wxConfigBase::Set(config);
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

wxString FilePath()
{
    return wxFileConfig::GetLocalFileName(AppName);
}

void MakePrivate()
{
#ifdef __UNIX__
    const wxString path = g_namedFile.empty() ? FilePath() : g_namedFile;
    if (wxFileName::FileExists(path))
        wxFileName(path).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE);
#endif
}

FileCheck SetAsideIfDamaged(const wxString& path)
{
    FileCheck check;
    check.path = path;
    std::string bytes;
    // Missing or unreadable: the framework finds nothing to read either.
    if (!ReadFileBytes(path, bytes) || IsSoundSettingsFile(bytes))
        return check;
    const wxString setAside = path + ".bad";
    // A plain rename: one that falls back to copying could leave the
    // damaged file in place.
    if (wxRename(path, setAside) == 0) {
        check.state = FileState::SetAside;
        check.setAsidePath = setAside;
    } else {
        check.state = FileState::Ignored;
    }
    return check;
}

FileCheck PrepareFile(const wxString& configFile)
{
    UsePlatformLocation();
#ifdef __WINDOWS__
    if (configFile.empty()) {
        wxConfigBase::Get()->SetExpandEnvVars(false); // values as written
        return {}; // the registry
    }
#endif
    const FileCheck check = SetAsideIfDamaged(configFile.empty() ? FilePath() : configFile);
    if (check.state == FileState::Ignored) {
        wxStringInputStream empty(wxString {});
        delete wxConfigBase::Set(new wxFileConfig(empty));
    }
    // Values are taken as written: "$HOME" in a path is not the folder. (A
    // configFile gets its own object in UseFile, which does the same.)
    if (wxConfigBase* config = wxConfigBase::Get())
        config->SetExpandEnvVars(false);
    return check;
}

wxString FileCheckText(const FileCheck& check)
{
    switch (check.state) {
    case FileState::Sound:
        break;
    case FileState::SetAside:
        // TRANSLATORS: status line at start-up; %s is the new name of the
        // damaged settings file, for example ~/.config/CalyraWeatherAemet.conf.bad
        return wxString::Format(
            _("The settings file was damaged; it was set aside as %s and defaults are used"),
            check.setAsidePath);
    case FileState::Ignored:
        // TRANSLATORS: status line at start-up; %s is the settings file's path.
        return wxString::Format(_("The settings file %s is damaged and could not be set aside; "
                                  "defaults are used and changes are not saved"),
            check.path);
    }
    return wxString();
}

} // namespace SettingsStore
