#include "app/Autostart.h"

#ifndef __WINDOWS__

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/strconv.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <string>

namespace {

// wx's paths in the XDG layout, whatever layout the process chose.
class XdgPaths : public wxStandardPaths {
public:
    XdgPaths() { SetFileLayout(FileLayout_XDG); }
};

// $XDG_CONFIG_HOME, else ~/.config. wx takes a relative $XDG_CONFIG_HOME as
// it stands; the XDG rules say to ignore it.
wxString ConfigHome()
{
    const wxString dir = XdgPaths().GetUserConfigDir();
    if (wxIsAbsolutePath(dir))
        return dir;
    return wxFileName(wxGetHomeDir(), "").GetPath() + "/.config";
}

// One argument of an Exec line: quoted, with the characters that are
// special inside quotes escaped.
wxString ExecQuoted(const wxString& argument)
{
    wxString quoted = "\"";
    for (const wxUniChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// One argument of an Exec line, quoted when it must be (or always), with
// every % doubled: a lone one would start a field code.
wxString ExecArgument(const wxString& argument, bool alwaysQuote)
{
    static const wxString reserved = " \t\n\"'\\><~|&;$*?#()`";
    bool quote = alwaysQuote || argument.empty();
    for (const wxUniChar c : argument)
        quote = quote || reserved.Find(c) != wxNOT_FOUND;
    wxString text = quote ? ExecQuoted(argument) : argument;
    text.Replace("%", "%%");
    return text;
}

// A value of the entry file: backslashes and control characters escaped,
// so the reader's own unescaping gives back the text.
wxString EscapedValue(const wxString& text)
{
    wxString escaped;
    for (const wxUniChar c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\r')
            escaped += "\\r";
        else
            escaped += c;
    }
    return escaped;
}

bool IsTrue(const wxString& value)
{
    return value.Strip(wxString::both) == "true";
}

// Writes the entry with its Exec= value as it stands in the file. TryExec=
// names the program, so the desktop skips the entry once it is removed.
bool WriteEntry(const wxString& exec, const wxString& executable, const wxString& workingFolder,
    const wxString& configFile)
{
    const wxFileName entry(Autostart::EntryPath(configFile));
    if (!entry.DirExists()
        && !wxFileName::Mkdir(entry.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxString text = "[Desktop Entry]\n"
                    "Type=Application\n"
                    "Name="
        + EscapedValue(Autostart::DesktopEntryTitle(configFile)) + "\n"
        + "Comment=Weather observations for radio automation\n"
          "TryExec="
        + EscapedValue(executable) + "\n" + "Exec=" + exec + "\n";
    if (!workingFolder.empty())
        text += "Path=" + EscapedValue(workingFolder) + "\n";
    text += "Icon=com.calyrasoft.CalyraWeather\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n";
    // Written beside the entry and renamed over it, so a full disk leaves the
    // old entry or none, never half of one.
    wxTempFile file;
    return file.Open(entry.GetFullPath()) && file.Write(text, wxConvUTF8) && file.Commit();
}

} // namespace

namespace Autostart {

wxString EntryPath(const wxString& configFile)
{
    return ConfigHome() + "/autostart/" + DesktopEntryName(configFile) + ".desktop";
}

wxString ExecLine(const wxString& executable, const wxArrayString& arguments)
{
    wxString line = ExecArgument(executable, true);
    for (const wxString& argument : arguments)
        line += " " + ExecArgument(argument, false);
    return EscapedValue(line);
}

bool IsEnabled(const wxString& configFile)
{
    wxFFile file;
    wxString content;
    const wxString path = EntryPath(configFile);
    {
        wxLogNull quiet; // a missing entry is the usual case
        if (!wxFileName::FileExists(path) || !file.Open(path, "rb")
            || !file.ReadAll(&content, wxConvUTF8))
            return false;
    }
    // The desktop skips an entry marked hidden or switched off.
    bool inMainGroup = false;
    wxStringTokenizer lines(content, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        if (line.StartsWith("[")) {
            inMainGroup = line.Strip(wxString::trailing) == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        const wxString key = line.BeforeFirst('=').Strip(wxString::both);
        const wxString value = line.AfterFirst('=');
        if (key == "Hidden" && IsTrue(value))
            return false;
        if (key == "X-GNOME-Autostart-enabled" && !IsTrue(value))
            return false;
    }
    return true;
}

bool Enable(const wxString& executable, const wxString& extraArgs, const wxString& workingFolder)
{
    wxString exec = ExecArgument(executable, true);
    if (!extraArgs.empty())
        exec += " " + extraArgs;
    return WriteEntry(EscapedValue(exec), executable, workingFolder, wxString());
}

bool Enable(
    const wxString& executable, const wxArrayString& arguments, const wxString& workingFolder)
{
    return WriteEntry(
        ExecLine(executable, arguments), executable, workingFolder, ConfigFileOf(arguments));
}

bool Disable(const wxString& configFile)
{
    const wxString path = EntryPath(configFile);
    if (!wxFileName::FileExists(path))
        return true;
    return wxRemoveFile(path);
}

} // namespace Autostart

#endif
