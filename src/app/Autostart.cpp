#include "app/Autostart.h"

#include <wx/filename.h>

#include <cstdint>

namespace {

// Eight hex digits of FNV-1a over the path's UTF-8.
wxString PathHash(const wxString& path)
{
    std::uint32_t hash = 2166136261U;
    for (const char byte : path.utf8_string()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619U;
    }
    return wxString::Format("%08x", static_cast<unsigned>(hash));
}

// The file's name as a name part of an entry file: letters, digits, "-" and
// "_"; anything else becomes "_".
wxString NamePart(const wxString& text)
{
    wxString part;
    for (const wxUniChar c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c >= '0' && c <= '9') || c == '-' || c == '_';
        part += plain ? c : wxUniChar('_');
    }
    return part;
}

} // namespace

namespace Autostart {

wxString ConfigFileOf(const wxArrayString& commandLine)
{
    wxString found;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        wxString file;
        if (commandLine[i] == "--config" && i + 1 < commandLine.size())
            file = commandLine[++i];
        else if (!commandLine[i].StartsWith("--config=", &file))
            continue;
        wxFileName path(file);
        path.MakeAbsolute();
        found = path.GetFullPath(); // the last one counts, as for the parser
    }
    return found;
}

wxArrayString StartArguments(const wxArrayString& commandLine)
{
    wxArrayString arguments;
    arguments.Add("--minimized");
    wxArrayString rest(commandLine);
    if (!rest.empty())
        rest.RemoveAt(0); // the program's own name
    const wxString file = ConfigFileOf(rest);
    if (!file.empty()) {
        arguments.Add("--config");
        arguments.Add(file);
    }
    return arguments;
}

wxString DesktopEntryName(const wxString& configFile)
{
    if (configFile.empty())
        return "com.calyrasoft.CalyraWeather";
    return "com.calyrasoft.CalyraWeather-" + NamePart(wxFileName(configFile).GetName()) + "-"
        + PathHash(configFile);
}

wxString DesktopEntryTitle(const wxString& configFile)
{
    if (configFile.empty())
        return "CalyraWeather";
    return "CalyraWeather (" + wxFileName(configFile).GetFullName() + ")";
}

wxString RunValueName(const wxString& configFile)
{
    if (configFile.empty())
        return "CalyraWeather";
    // Backslashes are allowed in a value's name, but the file's name alone
    // is what people read; the hash keeps two folders apart.
    return "CalyraWeather - " + wxFileName(configFile, wxPATH_WIN).GetFullName() + " - "
        + PathHash(configFile.Lower());
}

} // namespace Autostart
