#include "app/SettingsStore.h"

#include "app/SettingsFileGuard.h"

#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>

#include <string>

namespace SettingsStore {

namespace {

// False when the file is missing or cannot be read; then the framework
// finds nothing to read either.
bool ReadBytes(const wxString& path, std::string& bytes)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    char buffer[4096];
    size_t count;
    while ((count = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, count);
    return !file.Error();
}

} // namespace

void UsePlatformLocation()
{
#if defined(__UNIX__) && !defined(__APPLE__)
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
#endif
}

wxString FilePath()
{
    return wxFileConfig::GetLocalFileName(AppName);
}

FileCheck SetAsideIfDamaged(const wxString& path)
{
    FileCheck check;
    check.path = path;
    std::string bytes;
    if (!ReadBytes(path, bytes) || IsSoundSettingsFile(bytes))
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

FileCheck PrepareFile()
{
#ifdef __WINDOWS__
    return {}; // the registry
#else
    UsePlatformLocation();
    const FileCheck check = SetAsideIfDamaged(FilePath());
    if (check.state == FileState::Ignored) {
        wxStringInputStream empty(wxString {});
        delete wxConfigBase::Set(new wxFileConfig(empty));
    }
    return check;
#endif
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
