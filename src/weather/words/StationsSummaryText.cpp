#include "weather/words/StationsSummaryText.h"

#include "weather/words/StatusLineText.h"
#include "weather/words/UpdateOutcomeText.h"

#include <wx/intl.h>

wxString ShortFailureText(const UpdateOutcome& outcome)
{
    if (outcome.httpStatus >= 400)
        return wxString::Format("HTTP %d", outcome.httpStatus);
    return FailureText(outcome);
}

wxString StationsStatusLineText(const std::vector<UpdateOutcome>& outcomes)
{
    if (outcomes.empty())
        return wxString();
    if (outcomes.size() == 1)
        return StatusLineText(outcomes.front());
    int upToDate = 0, kept = 0, failed = 0;
    const UpdateOutcome* firstFailure = nullptr;
    for (const UpdateOutcome& outcome : outcomes) {
        if (outcome.state == UpdateState::Ok)
            ++upToDate;
        else if (outcome.state == UpdateState::Kept)
            ++kept;
        else
            ++failed;
        if (outcome.state != UpdateState::Ok && !firstFailure)
            firstFailure = &outcome;
    }
    std::vector<wxString> counts;
    if (upToDate > 0) {
        // TRANSLATORS: in "3 stations: 2 up to date, 1 failed"; %d stations
        // got new values
        counts.push_back(
            wxString::Format(wxPLURAL("%d up to date", "%d up to date", upToDate), upToDate));
    }
    if (kept > 0) {
        // TRANSLATORS: in "3 stations: 2 up to date, 1 kept"; %d stations
        // failed and kept their last good values
        counts.push_back(wxString::Format(wxPLURAL("%d kept", "%d kept", kept), kept));
    }
    if (failed > 0) {
        // TRANSLATORS: in "3 stations: 2 up to date, 1 failed"; %d stations
        // got no values
        counts.push_back(wxString::Format(wxPLURAL("%d failed", "%d failed", failed), failed));
    }
    const int total = static_cast<int>(outcomes.size());
    // TRANSLATORS: the status line with several stations. %d: how many,
    // always 2 or more; %s: the counts, as "2 up to date, 1 failed"
    wxString joined;
    for (const wxString& count : counts)
        joined += (joined.empty() ? "" : ", ") + count;
    wxString text = wxString::Format(_("%d stations: %s"), total, joined);
    if (firstFailure) {
        const wxString station = OutcomeStationName(*firstFailure);
        const wxString reason = ShortFailureText(*firstFailure);
        text += " (" + (station.empty() ? reason : station + ": " + reason) + ")";
    }
    return text;
}
