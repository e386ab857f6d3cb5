#include "weather/words/StatusLineText.h"

#include "weather/words/UpdateOutcomeText.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The reasons that already name the station.
bool ReasonNamesStation(FailureReason reason)
{
    return reason == FailureReason::StationMissing || reason == FailureReason::NoValues;
}

} // namespace

wxString OutcomeStationName(const UpdateOutcome& outcome)
{
    if (!outcome.station.empty())
        return outcome.station;
    const Observation& values
        = outcome.state == UpdateState::Ok ? outcome.observation : outcome.lastGood;
    return values.stationFound ? values.location : wxString();
}

wxString KeptValuesText(const UpdateOutcome& outcome)
{
    const wxString dataAge = DataAgeText(outcome);
    if (!dataAge.empty()) {
        // TRANSLATORS: a failed update kept the last good values; what follows
        // is their hour and age, as in "data of 13:00, 42 min old"
        return _("Values kept:") + " " + dataAge;
    }
    if (outcome.lastSuccess.IsValid()) {
        // A clock set back would make the age negative.
        const long minutes = std::max(
            0L, static_cast<long>((outcome.finished - outcome.lastSuccess).GetMinutes()));
        // TRANSLATORS: a failed update kept the values of the last successful
        // one. %s: its date and time, %s: its age, such as "42 min" or "2 h 40 min"
        return wxString::Format(_("Values kept from %s (%s old)"),
            LocalDateTimeText(outcome.lastSuccess), AgeText(minutes));
    }
    // TRANSLATORS: a failed update kept the last good values, of unknown age
    return _("Values kept");
}

wxString StatusLineText(const UpdateOutcome& outcome)
{
    wxString text;
    if (outcome.state == UpdateState::Ok) {
        // The day goes when it is today's: the field has room for the age.
        const bool today = outcome.finished.IsValid() && outcome.lastSuccess.IsValid()
            && outcome.lastSuccess.IsSameDate(outcome.finished);
        text = _("Last update: ")
            + (today ? outcome.lastSuccess.Format("%H:%M:%S")
                     : LocalDateTimeText(outcome.lastSuccess));
        // The data's age first: it says how fresh the export is.
        wxString age = DataAgeText(outcome);
        if (!age.empty()) {
            age[0] = wxToupper(age[0]);
            text = age + " - " + text;
        }
    } else if (outcome.state == UpdateState::Kept)
        text = KeptValuesText(outcome) + " - " + FailureText(outcome);
    else
        text = FailureText(outcome); // the reason is the state: no values are shown
    const wxString station = OutcomeStationName(outcome);
    if (!station.empty()
        && !(outcome.state != UpdateState::Ok && ReasonNamesStation(outcome.reason)))
        text += " - " + station;
    return text;
}
