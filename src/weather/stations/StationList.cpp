/*
 * Turns the decoded lines of a region's CSV into station names, ignoring whatever comes before the
 * header line.
 */
#include "weather/stations/StationList.h"

#include "weather/source/AgencyCsv.h"

void StationNameCollector::AddLine(const wxString& line)
{
    // The agency's rules for the file, the same as an update's.
    if (m_headerSeen) {
        // The flag is set only below this step, so the line that sets it is not listed.
        const wxString name = FirstField(line);
        if (!name.empty())
            m_names.push_back(name);
    }
    if (IsRegionFileHeader(line))
        m_headerSeen = true;
}

std::vector<wxString> ParseStationNames(const std::vector<wxString>& lines)
{
    StationNameCollector collector;
    for (const wxString& line : lines)
        collector.AddLine(line);
    return collector.Names();
}
