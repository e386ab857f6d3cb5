/*
 * Picks apart single decoded lines of the agency's CSV files. The yes-or-no tests tell header,
 * update and markup lines from rows; the other functions take the line's kind for granted and cut
 * fields or the time out of it. Nothing is kept between calls.
 */
#include "weather/source/AgencyCsv.h"

namespace {

const wxString kUpdatePrefix = "Actualizado:";
const wxString kRegionHeaderStart = L"\"Estaci\u00F3n\"";
const wxUniChar kByteOrderMark = 0xFEFF;
const wxString kOfficialTime = " hora oficial";

} // namespace

std::vector<wxString> SplitAgencyFields(const wxString& line, bool keepTrailingEmpty)
{
    static const wxString separator = "\",\"";
    std::vector<wxString> fields;
    size_t start = 0;
    for (;;) {
        const size_t next = line.find(separator, start);
        wxString field = line.substr(start, next == wxString::npos ? wxString::npos : next - start);
        field.Replace("\"", wxString());
        fields.push_back(field);
        if (next == wxString::npos)
            break;
        start = next + separator.length();
    }
    // The quotes are already gone, so a closing "" counts as empty: the row "A","B","" gives two
    // fields, or three with keepTrailingEmpty.
    while (!keepTrailingEmpty && !fields.empty() && fields.back().empty())
        fields.pop_back();
    return fields;
}

bool IsRegionFileHeader(const wxString& line)
{
    const size_t start = !line.empty() && line[0] == kByteOrderMark ? 1 : 0;
    return line.compare(start, kRegionHeaderStart.length(), kRegionHeaderStart) == 0;
}

wxString FirstField(const wxString& line)
{
    if (line.length() <= 1)
        return wxString();
    const size_t quote = line.find('"', 1);
    // For "Soria","x" the closing quote is at index 6, so 5 characters are taken from index 1.
    return line.substr(1, (quote == wxString::npos ? line.length() : quote) - 1);
}

bool IsMarkupLine(const wxString& line)
{
    const size_t first = line.find_first_not_of(L" \t\uFEFF");
    return first != wxString::npos && line[first] == '<';
}

bool IsUpdateLine(const wxString& line)
{
    return line.StartsWith(kUpdatePrefix);
}

wxString UpdateTimeOf(const wxString& line)
{
    const size_t space = line.find(' ');
    wxString time = space == wxString::npos ? wxString() : line.substr(space + 1);
    time.Replace(kOfficialTime, wxString());
    return time;
}
