#include "weather/source/StationList.h"

namespace {

// The column titles of the CSV start with this, quotes included.
const wxString& HeaderStart()
{
    static const wxString header(L"\"Estaci\u00F3n\"");
    return header;
}

} // namespace

void StationNameCollector::AddLine(const wxString& line)
{
    if (m_headerSeen && line.length() > 1) {
        // The first field, without its opening quote, up to the closing one.
        // A line without quotes is taken whole, less its first character.
        const size_t close = line.find('"', 1);
        wxString name = line.substr(1, close == wxString::npos ? wxString::npos : close - 1);
        if (!name.empty())
            m_names.push_back(name);
    }
    if (line.StartsWith(HeaderStart()))
        m_headerSeen = true;
}

std::vector<wxString> ParseStationNames(const std::vector<wxString>& lines)
{
    StationNameCollector collector;
    for (const wxString& line : lines)
        collector.AddLine(line);
    return collector.Names();
}
