#pragma once

#include "app/Settings.h"

#include <wx/string.h>

#include <cstddef>
#include <vector>

// One station as the options dialog lists it: the keys of a [stationN]
// group, with `number` the one it has in the store (1 for the city/* keys,
// 0 for a station added since) until it is written back in list order.
using StationEntry = ExtraStation;

// Two stations that would write one export file: 0-based positions.
struct StationFileClash {
    size_t first = 0;
    size_t second = 0;
    wxString file; // as the second one names it
};

// The stations in the order the user gives them: the first is station 1
// (the city/* and export/* keys), the others are numbered 2.. in order when
// written back. Display-free, so that the renumbering rules are tested
// without a window.
class StationRoster {
public:
    StationRoster() = default;
    // Station 1, then the extra stations in their numbers' order.
    explicit StationRoster(const Settings& settings);

    size_t Count() const { return m_entries.size(); }
    const StationEntry& At(size_t index) const { return m_entries.at(index); }
    StationEntry& At(size_t index) { return m_entries.at(index); }

    bool CanAdd() const { return m_entries.size() < static_cast<size_t>(Settings::kMaxStations); }
    bool CanRemove() const { return m_entries.size() > 1; }
    // Appends an empty station; false at the limit.
    bool Add();
    // False for a bad index or the last station left.
    bool Remove(size_t index);
    // Swaps the station with its neighbour; false when there is none.
    bool MoveUp(size_t index);
    bool MoveDown(size_t index);

    // The file the station at index writes (empty: none named): its own, or
    // the default of the number it had in the store, so that a move never
    // changes the file; a station added since takes its new number's.
    wxString ExportFileAt(size_t index) const;

    // The first pair of stations with export on that would write one file,
    // judged by the paths the update writes to; none when there is none.
    bool FindFileClash(StationFileClash& clash) const;

    // Writes the stations into settings, numbered 1..Count() in order;
    // the other fields stay. A station whose empty file stood for its old
    // number's default gets that file by name.
    void ToSettings(Settings& settings) const;

private:
    std::vector<StationEntry> m_entries;
};

// The station's line in messages: "station 2 (Getafe)", or "station 2"
// without a name; number counts from 1.
wxString StationLabel(int number, const StationEntry& entry);
// Why OK waits when two stations share an export file.
wxString FileClashText(const StationRoster& roster, const StationFileClash& clash);
