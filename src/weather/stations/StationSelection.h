#pragma once

#include "weather/UpdateFailure.h"

#include <wx/string.h>

#include <vector>

// What the station list says under it once a region's list has arrived.
enum class StationListProblem {
    None,
    Failed, // nothing arrived: the download failed
    Incomplete, // some names arrived before the download failed
    Empty, // the file arrived whole but lists no station
    StoredMissing, // the list is fine but lacks the station that was selected
};

// The station list as the options dialog shows it.
struct StationSelection {
    std::vector<wxString> entries; // in the order shown
    int selected = -1; // into entries; -1 for none
    StationListProblem problem = StationListProblem::None;
    bool canRetry = false; // whether downloading again may help
};

// Before the region's list arrives: the stored station alone, selected, when
// the region shown is the stored one; nothing otherwise.
StationSelection StationsBeforeList(
    const wxString& region, const wxString& storedRegion, const wxString& storedStation);

// When the region's list arrives. wanted: the station selected meanwhile
// (the stored one or the user's pick), empty for none. It is matched without
// regard to letter case and then selected as the list spells it; a wanted
// station the list lacks stays selected as an extra last entry, so that OK
// never drops it.
StationSelection StationsFromList(
    const wxString& wanted, const std::vector<wxString>& names, const DownloadStatus& status);
