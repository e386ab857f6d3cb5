/*
 * Builds the entries, selection and problem of the station list, first from the stored settings
 * and then from the downloaded names.
 */
#include "weather/stations/StationSelection.h"

StationSelection StationsBeforeList(
    const wxString& region, const wxString& storedRegion, const wxString& storedStation)
{
    StationSelection selection;
    if (!region.empty() && region == storedRegion && !storedStation.empty()) {
        selection.entries.push_back(storedStation);
        selection.selected = 0;
    }
    return selection;
}

StationSelection StationsFromList(
    const wxString& wanted, const std::vector<wxString>& names, const DownloadStatus& status)
{
    StationSelection selection;
    selection.entries = names;
    for (size_t i = 0; i < names.size() && !wanted.empty(); ++i) {
        // Ignores case; the first match wins when the list holds duplicates.
        if (names[i].IsSameAs(wanted, false)) {
            selection.selected = static_cast<int>(i);
            break;
        }
    }
    const bool wantedMissing = !wanted.empty() && selection.selected < 0;
    if (wantedMissing) {
        // Taken before the push, so it is the new entry's index: after three names the wanted
        // station gets 3.
        selection.selected = static_cast<int>(selection.entries.size());
        selection.entries.push_back(wanted);
    }

    // A failed download outranks a missing station, since a cut list may not have reached it. The
    // tests use names, because entries may already hold the wanted station.
    if (status.reason != FailureReason::None) {
        selection.problem
            = names.empty() ? StationListProblem::Failed : StationListProblem::Incomplete;
        selection.canRetry = true;
    } else if (names.empty()) {
        selection.problem = StationListProblem::Empty;
        selection.canRetry = true;
    } else if (wantedMissing) {
        selection.problem = StationListProblem::StoredMissing;
    }
    return selection;
}
