/*
 * Sorts a line of INI text into group, entry or neither, and takes names apart as wxFileConfig
 * does. ReadLine looks for the closing bracket or the '=' while the escapes are still in place and
 * only then calls Unescape, so an escaped delimiter stays part of the name.
 */
#include "app/IniSyntax.h"

#include <wx/arrstr.h>
#include <wx/config.h>
#include <wx/wxcrt.h>

namespace IniSyntax {

namespace {

// Undoes the backslash escapes of a key or group name; a backslash at the
// end is dropped.
wxString Unescape(const wxString& text, size_t begin, size_t end)
{
    wxString out;
    for (size_t i = begin; i < end; ++i) {
        // The increment steps onto the escaped character, which is then copied as it is.
        if (text[i] == '\\' && ++i >= end)
            break;
        out += text[i];
    }
    return out;
}

} // namespace

Line ReadLine(const wxString& whole)
{
    const wxString line = whole.substr(0, whole.find(wxUniChar(0)));
    size_t first = 0;
    while (first < line.length() && wxIsspace(line[first]))
        ++first;
    if (first == line.length() || line[first] == ';' || line[first] == '#')
        return {};

    if (line[first] == '[') {
        for (size_t i = first + 1; i < line.length(); ++i) {
            if (line[i] == ']')
                return { LineKind::Group, Unescape(line, first + 1, i) };
            if (line[i] == '\\')
                ++i; // an escaped ']' does not close the header
        }
        return {}; // no closing bracket: skipped
    }

    // For `a\=b=1` the scan passes over the escaped '=' and stops at index 4: the name is `a=b`
    // and the value starts at 5.
    size_t end = first;
    while (end < line.length() && line[end] != '=') {
        if (line[end] == '\\' && end + 1 == line.length())
            break;
        if (line[end] == '\\')
            ++end;
        ++end;
    }
    if (end >= line.length() || line[end] != '=')
        return {}; // no '=': skipped
    wxString key = line.substr(first, end - first);
    key.Trim(true);
    return { LineKind::Entry, Unescape(key, 0, key.length()), end + 1 };
}

std::vector<wxString> GroupPath(const wxString& headerName)
{
    wxArrayString parts;
    // The separator in front makes the path start at the root.
    wxSplitPath(parts, wxCONFIG_PATH_SEPARATOR + headerName);
    return std::vector<wxString>(parts.begin(), parts.end());
}

bool IsEmptyKey(const wxString& key)
{
    return key.empty() || key == wxCONFIG_IMMUTABLE_PREFIX;
}

} // namespace IniSyntax
