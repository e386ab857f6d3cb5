#include "options/core/RegionCatalogue.h"

#include "app/AppPaths.h"
#include "options/core/TextFileDecoding.h"

#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sstream.h>

#include <string>

namespace {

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

// The catalogue's own entries stand before the first section header. Only
// those lines are handed to wxFileConfig, less the lines whose key would be
// empty: wxFileConfig asserts on an empty key and on a section that occurs
// twice, and in a GUI program an assertion is a message box. Neither kind of
// line can name a region. The rules below follow wxFileConfig's parser.
bool IsSectionHeader(const wxString& line, size_t first)
{
    if (first >= line.length() || line[first] != '[')
        return false;
    for (size_t i = first + 1; i < line.length(); ++i) {
        if (line[i] == ']')
            return true;
        if (line[i] == '\\')
            ++i; // an escaped ']' does not close the header
    }
    return false; // not a header to wxFileConfig either, just a bad line
}

bool HasEmptyKey(const wxString& line, size_t first)
{
    size_t end = first;
    while (end < line.length() && line[end] != '=') {
        if (line[end] == '\\')
            ++end;
        ++end;
    }
    if (end >= line.length())
        return false; // no '=': wxFileConfig skips the line by itself
    wxString raw = line.substr(first, end - first);
    raw.Trim(true);
    for (size_t i = 0; i < raw.length(); ++i) {
        if (raw[i] != '\\')
            return false;
        ++i; // a backslash escapes the next character, even a blank
        if (i < raw.length())
            return false;
    }
    return true;
}

wxString RootEntryLines(const wxString& text)
{
    wxString kept;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == wxString::npos)
            end = text.length();
        const wxString line = text.substr(start, end - start);
        start = end + 1;

        size_t first = 0;
        while (first < line.length() && wxIsspace(line[first]))
            ++first;
        if (IsSectionHeader(line, first))
            break;
        if (!HasEmptyKey(line, first))
            kept << line << '\n';
    }
    return kept;
}

} // namespace

wxString RegionCataloguePath()
{
    return wxFileName(AppPaths::ExecutableFolder(), "regions.ini").GetFullPath();
}

std::vector<Region> ReadRegionCatalogue(const wxString& path)
{
    std::vector<Region> regions;
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return regions;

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
