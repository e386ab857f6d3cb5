#include "app/StationRoster.h"

#include "app/AppPaths.h"
#include "app/WriterFileClash.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <utility>

StationRoster::StationRoster(const Settings& settings)
{
    StationEntry first;
    first.number = 1;
    first.region = settings.region;
    first.station = settings.station;
    first.stationId = settings.stationId;
    first.source = settings.source;
    first.municipality = settings.municipality;
    first.warningZone = settings.warningZone;
    first.exportEnable = settings.exportEnable;
    first.exportFile = settings.exportFile;
    m_entries.push_back(first);
    for (const ExtraStation& extra : settings.stations) {
        if (!CanAdd())
            break;
        m_entries.push_back(extra);
    }
}

bool StationRoster::Add()
{
    if (!CanAdd())
        return false;
    StationEntry added;
    added.number = 0; // not in the store yet
    m_entries.push_back(added);
    return true;
}

bool StationRoster::Remove(size_t index)
{
    if (!CanRemove() || index >= m_entries.size())
        return false;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool StationRoster::MoveUp(size_t index)
{
    if (index == 0 || index >= m_entries.size())
        return false;
    std::swap(m_entries[index - 1], m_entries[index]);
    return true;
}

bool StationRoster::MoveDown(size_t index)
{
    return MoveUp(index + 1);
}

namespace {

// What an empty file means at a number: station 1 has a named default,
// the others one that follows their number.
wxString DefaultFileOf(int number)
{
    return number == 1 ? Settings().exportFile : ExtraStation::DefaultExportFile(number);
}

} // namespace

wxString StationRoster::ExportFileAt(size_t index) const
{
    const StationEntry& entry = m_entries.at(index);
    if (!entry.exportFile.empty())
        return entry.exportFile;
    if (entry.number == 0)
        return DefaultFileOf(static_cast<int>(index) + 1);
    // Station 1 stored without a file names none.
    return entry.number == 1 ? wxString() : DefaultFileOf(entry.number);
}

bool StationRoster::FindFileClash(StationFileClash& clash) const
{
    for (size_t second = 1; second < m_entries.size(); ++second) {
        const wxString file = ExportFileAt(second);
        if (!m_entries[second].exportEnable || file.empty())
            continue;
        const wxString path = AppPaths::ExportFilePath(file);
        for (size_t first = 0; first < second; ++first) {
            const wxString other = ExportFileAt(first);
            if (!m_entries[first].exportEnable || other.empty())
                continue;
            if (IsSameFile(path, AppPaths::ExportFilePath(other))) {
                clash = { first, second, file };
                return true;
            }
        }
    }
    return false;
}

void StationRoster::ToSettings(Settings& settings) const
{
    const StationEntry& first = m_entries.at(0);
    settings.region = first.region;
    settings.station = first.station;
    settings.stationId = first.stationId;
    settings.source = first.source;
    settings.municipality = first.municipality;
    settings.warningZone = first.warningZone;
    settings.exportEnable = first.exportEnable;
    settings.exportFile = first.number == 1 ? first.exportFile : ExportFileAt(0);
    settings.stations.clear();
    for (size_t index = 1; index < m_entries.size(); ++index) {
        ExtraStation extra = m_entries[index];
        const int stored = extra.number;
        extra.number = static_cast<int>(index) + 1;
        // Empty only while the default is still the station's own.
        if (stored != 0 && stored != extra.number)
            extra.exportFile = ExportFileAt(index);
        settings.stations.push_back(extra);
    }
}

wxString StationLabel(int number, const StationEntry& entry)
{
    if (entry.station.empty())
        // TRANSLATORS: names a station in a message; %d is its number in the
        // options dialog's list
        return wxString::Format(_("station %d"), number);
    // TRANSLATORS: names a station in a message; %d is its number in the
    // options dialog's list, %s its name
    return wxString::Format(_("station %d (%s)"), number, entry.station);
}

wxString FileClashText(const StationRoster& roster, const StationFileClash& clash)
{
    // TRANSLATORS: OK waits; the first %s is the export file, the others
    // name stations as in "station 1 (Getafe)"
    return wxString::Format(
        _("Two stations write %s: %s and %s. Give one of them another export file."), clash.file,
        StationLabel(static_cast<int>(clash.first) + 1, roster.At(clash.first)),
        StationLabel(static_cast<int>(clash.second) + 1, roster.At(clash.second)));
}
