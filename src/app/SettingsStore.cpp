#include "app/SettingsStore.h"
#include "app/Settings.h"

#include "app/FileBytes.h"
#include "app/MendedFileConfig.h"
#include "app/SettingsFileGuard.h"
#include "app/SettingsFileWriter.h"

#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/mstream.h>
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
wxString g_storeFile; // the file the store is written to; empty: none (or the registry)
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

namespace {

// Sets the default store's file aside as "<path>.bad" (replacing an older
// one). A plain rename: one that falls back to copying could leave the
// file in place.
void SetAside(FileCheck& check)
{
    const wxString setAside = check.path + ".bad";
    if (wxRename(check.path, setAside) == 0) {
        check.state = FileState::SetAside;
        check.setAsidePath = setAside;
    } else {
        check.state = FileState::Ignored;
        wxStringInputStream empty(wxString {});
        delete wxConfigBase::Set(new wxFileConfig(empty));
    }
}

// One issue in words, translated or not.
wxString IssueText(const SettingsFileIssue& issue, bool translated)
{
    const auto tr = [translated](const char* text) {
        return translated ? wxGetTranslation(text) : wxString(text);
    };
    using Kind = SettingsFileIssue::Kind;
    switch (issue.kind) {
    case Kind::RepeatedGroup:
        // TRANSLATORS: a settings file has a group header such as [city]
        // twice. %lu are line numbers, %s the header's name.
        return wxString::Format(tr(wxTRANSLATE("line %lu repeats the group [%s] of line %lu; "
                                               "both are read as one, the later values win")),
            static_cast<unsigned long>(issue.line), issue.group,
            static_cast<unsigned long>(issue.firstLine));
    case Kind::EmptyKey:
        // TRANSLATORS: a settings file's line such as "=value"; %lu is its number
        return wxString::Format(tr(wxTRANSLATE("line %lu has no name before '=' and is ignored")),
            static_cast<unsigned long>(issue.line));
    case Kind::NotText:
        // TRANSLATORS: %lu is a line number of the settings file
        return wxString::Format(
            tr(wxTRANSLATE("line %lu is not valid text in the file's encoding")),
            static_cast<unsigned long>(issue.line));
    case Kind::ControlEscape:
        // TRANSLATORS: a settings file's value, such as C:\new.ini, holds
        // what the reader takes as an escape for a line break or a tab. The
        // first %lu is the line, %s the key (e.g. export/file), the second
        // %s the escape as written (e.g. \n)
        return wxString::Format(tr(wxTRANSLATE("line %lu: the value of %s holds \"%s\", which "
                                               "would be read as a control character; write "
                                               "each backslash there as \\\\")),
            static_cast<unsigned long>(issue.line), issue.key, issue.sequence);
    case Kind::NulCharacter:
        // TRANSLATORS: %lu is a line number of the settings file; a NUL
        // character is a zero byte, which no text file holds
        return wxString::Format(tr(wxTRANSLATE("line %lu holds a NUL character")),
            static_cast<unsigned long>(issue.line));
    }
    return wxString();
}

bool HasControlEscape(const FileCheck& check)
{
    for (const SettingsFileIssue& issue : check.issues) {
        if (issue.kind == SettingsFileIssue::Kind::ControlEscape)
            return true;
    }
    return false;
}

wxString IssuesText(const FileCheck& check, bool translated)
{
    wxString text;
    for (const SettingsFileIssue& issue : check.issues)
        text += (text.empty() ? "" : "; ") + IssueText(issue, translated);
    return text;
}

} // namespace

FileCheck PrepareFile(const wxString& configFile)
{
    UsePlatformLocation();
    FileCheck check;
#ifdef __WINDOWS__
    if (configFile.empty()) {
        wxConfigBase::Get()->SetExpandEnvVars(false); // values as written
        return check; // the registry: no file to trip over
    }
#endif
    check.path = configFile.empty() ? FilePath() : configFile;
    g_storeFile = check.path;
    std::string bytes;
    // Missing or unreadable: the framework finds nothing to read either.
    const SettingsFileCheck read
        = ReadFileBytes(check.path, bytes) ? CheckSettingsFile(bytes) : SettingsFileCheck();
    check.issues = read.issues;
    switch (read.verdict) {
    case SettingsFileCheck::Verdict::Sound:
        if (!configFile.empty())
            UseFile(configFile);
        break;
    case SettingsFileCheck::Verdict::Mended:
        if (!configFile.empty() && HasControlEscape(check)) {
            // The run would use another value than the one written, such
            // as another export file: it must not start.
            check.state = FileState::Refused;
            break;
        }
        // Backslashes written by hand are no issue: nothing to say then.
        check.state = check.issues.empty() ? FileState::Sound : FileState::Mended;
        delete wxConfigBase::Set(new MendedFileConfig(read.mended, check.path));
        break;
    case SettingsFileCheck::Verdict::Unreadable:
        // A file the user named stays where it is: moving it would leave
        // every later run without its settings.
        if (configFile.empty())
            SetAside(check);
        else
            check.state = FileState::Refused;
        break;
    }
    if (check.state == FileState::Ignored || check.state == FileState::Refused)
        g_storeFile.clear(); // nothing is written to it this run
    // Values are taken as written: "$HOME" in a path is not the folder. (A
    // configFile gets its own object in UseFile, which does the same.)
    if (check.state != FileState::Refused) {
        if (wxConfigBase* config = wxConfigBase::Get())
            config->SetExpandEnvVars(false);
    }
    return check;
}

bool HoldsSecret(wxConfigBase* config)
{
    if (!config)
        return false;
    wxString key;
    wxString proxy;
    config->Read(SettingsKeys::OpenDataKey, &key);
    config->Read("server/proxy", &proxy);
    if (!key.empty() || proxy.Contains("@"))
        return true;
    // A stream server's password is as secret as the key.
    // Reading a key of a missing group would make the group (and so an
    // output): look only in those that are there.
    for (int number = 1; number <= Settings::kMaxOutputs; ++number) {
        const wxString group = "/" + SettingsKeys::OutputGroup(number);
        wxString password;
        if (config->HasGroup(group))
            config->Read(group + "/password", &password);
        if (!password.empty())
            return true;
    }
    return false;
}

bool WriteOut(wxConfigBase* config)
{
    auto* file = dynamic_cast<wxFileConfig*>(config);
    if (!file || g_storeFile.empty())
        return config && config->Flush();
    wxMemoryOutputStream text;
    // Saving to a stream also marks the store written, so the framework
    // does not write it again, its own way, at exit.
    if (!file->Save(text))
        return false;
    const wxStreamBuffer* buffer = text.GetOutputStreamBuffer();
    const std::string bytes(static_cast<const char*>(buffer->GetBufferStart()),
        static_cast<std::size_t>(text.GetSize()));
    return WriteSettingsFile(g_storeFile, bytes, HoldsSecret(config));
}

wxString ExposedSecretText(wxConfigBase* config)
{
    if (g_storeFile.empty() || !HoldsSecret(config) || !IsReadableByOthers(g_storeFile))
        return wxString();
    // TRANSLATORS: status line and runner output at start-up; %s is the
    // settings file, which holds the OpenData key or a proxy password
    return wxString::Format(_("Warning: the settings file %s holds a key or a password and "
                              "other users can read it; make it readable by its owner only."),
        g_storeFile);
}

wxString ExposedSecretLogText(wxConfigBase* config)
{
    if (ExposedSecretText(config).empty())
        return wxString();
    return wxString::Format("%s settings readable-by-others path=\"%s\"",
        wxDateTime::Now().FormatISOCombined('T'), g_storeFile);
}

wxString FileCheckText(const FileCheck& check)
{
    switch (check.state) {
    case FileState::Sound:
        break;
    case FileState::Mended:
        // TRANSLATORS: status line and runner output at start-up; the first
        // %s is the settings file's path, the second what was mended
        return wxString::Format(_("Settings file %s: %s"), check.path, IssuesText(check, true));
    case FileState::SetAside:
        // TRANSLATORS: status line at start-up; %s is the new name of the
        // damaged settings file, for example ~/.config/CalyraWeatherAemet.conf.bad
        return wxString::Format(
                   _("The settings file was damaged; it was set aside as %s and defaults are used"),
                   check.setAsidePath)
            + " (" + IssuesText(check, true) + ")";
    case FileState::Ignored:
        // TRANSLATORS: status line at start-up; %s is the settings file's path.
        return wxString::Format(_("The settings file %s is damaged and could not be set aside; "
                                  "defaults are used and changes are not saved"),
                   check.path)
            + " (" + IssuesText(check, true) + ")";
    case FileState::Refused:
        // TRANSLATORS: the program does not start; the first %s is the
        // settings file given with --config, the second what is wrong, with
        // its line number
        return wxString::Format(
            _("The settings file '%s' cannot be read: %s."), check.path, IssuesText(check, true));
    }
    return wxString();
}

wxString FileCheckLogText(const FileCheck& check)
{
    if (check.state == FileState::Sound)
        return wxString();
    wxString state = "mended";
    if (check.state == FileState::SetAside)
        state = "set-aside";
    else if (check.state == FileState::Ignored)
        state = "ignored";
    else if (check.state == FileState::Refused)
        state = "refused";
    return wxString::Format("%s settings %s path=\"%s\" %s",
        wxDateTime::Now().FormatISOCombined('T'), state, check.path, IssuesText(check, false));
}

} // namespace SettingsStore
