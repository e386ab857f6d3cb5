#include "weather/source/RegionCatalogue.h"

#include "app/AppPaths.h"
#include "app/FileBytes.h"
#include "app/IniSyntax.h"
#include "app/text/TextFileDecoding.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sstream.h>

#include <string>

namespace {

// The catalogue's own entries stand before the first section header. Only
// those lines are handed to wxFileConfig, less the lines whose key is empty:
// wxFileConfig asserts on an empty key and on a section that occurs twice,
// and in a GUI program an assertion is a message box. Neither kind of line
// can name a region. It reads a stream only up to a NUL character.
wxString RootEntryLines(const wxString& whole)
{
    const wxString text = whole.substr(0, whole.find(wxUniChar(0)));
    wxString kept;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == wxString::npos)
            end = text.length();
        const wxString line = text.substr(start, end - start);
        start = end + 1;

        const IniSyntax::Line read = IniSyntax::ReadLine(line);
        if (read.kind == IniSyntax::LineKind::Group)
            break;
        if (read.kind != IniSyntax::LineKind::Entry || !IniSyntax::IsEmptyKey(read.name))
            kept << line << '\n';
    }
    return kept;
}

} // namespace

wxString RegionCatalogueProblem(const wxString& path, const wxString& name)
{
    std::string bytes;
    if (ReadFileBytes(path, bytes) && !bytes.empty()) {
        const wxString text = DecodeTextFile(bytes);
        if (text.empty() || !IsWellFormedText(text))
            // TRANSLATORS: %s is the path of regions.ini; its bytes fit no
            // text encoding
            return wxString::Format(_("The region list %s cannot be read as text."), name);
    }
    // TRANSLATORS: %s is the path of regions.ini
    return wxString::Format(_("The region list %s is missing or empty."), name);
}

wxString RegionCataloguePath()
{
    return wxFileName(AppPaths::ExecutableFolder(), "regions.ini").GetFullPath();
}

std::vector<Region> ReadRegionCatalogue(const wxString& path)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return {};
    return RegionsFromBytes(bytes);
}

std::vector<Region> RegionsFromBytes(const std::string& bytes)
{
    std::vector<Region> regions;
    // Read from a stream, so the configuration object has no file of its
    // own and can never write the catalogue back. The stream carries the
    // decoded text as UTF-8.
    wxStringInputStream text(RootEntryLines(DecodeTextFile(bytes)));
    wxFileConfig config(text, wxConvUTF8);
    config.SetPath("/");

    wxString key;
    long cookie = 0;
    // Entries come sorted by key without regard to letter case.
    for (bool more = config.GetFirstEntry(key, cookie); more;
         more = config.GetNextEntry(key, cookie)) {
        // Read() takes a key with a slash for a path and finds nothing; an
        // empty code ("!=name", the '!' marks an entry read-only) cannot be
        // requested. Neither is a region.
        wxString name;
        if (key.empty() || !config.Read(key, &name)) // expands environment variables
            continue;
        regions.push_back({ key, name });
    }

    return regions;
}

wxString RegionAddressName(const wxString& code, const wxString& path)
{
    std::string bytes;
    if (code.empty() || !ReadFileBytes(path, bytes))
        return wxString();
    return RegionAddressNameFromBytes(code, bytes);
}

wxString RegionAddressNameFromBytes(const wxString& code, const std::string& bytes)
{
    // Read line by line: the names are plain words, and the reader's
    // assertions on damaged lines elsewhere in the file must not be met.
    const wxString text = DecodeTextFile(bytes);
    bool inAddressGroup = false;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find_first_of(wxString("\r\n", 2), start);
        if (end == wxString::npos)
            end = text.length();
        const wxString line = text.substr(start, end - start);
        start = end + 1;
        const IniSyntax::Line read = IniSyntax::ReadLine(line);
        if (read.kind == IniSyntax::LineKind::Group) {
            inAddressGroup = read.name.CmpNoCase("address") == 0;
        } else if (inAddressGroup && read.kind == IniSyntax::LineKind::Entry
            && read.name.CmpNoCase(code) == 0) {
            const size_t equals = line.find('=');
            return equals == wxString::npos ? wxString()
                                            : line.substr(equals + 1).Strip(wxString::both);
        }
    }
    return wxString();
}
