#include "weather/words/TrayTooltipText.h"

#include "weather/words/StationsSummaryText.h"
#include "weather/words/StatusLineText.h"
#include "weather/words/UpdateOutcomeText.h"

#include <wx/filename.h>

#include <algorithm>

namespace {

const char* const kProduct = "CalyraWeather";

// The ranks, in the order the parts give way.
enum Rank { ProductRank = 1, StationRank, ExportPathRank, ReasonRank };

wxString Joined(const std::vector<TooltipPart>& parts, const std::vector<size_t>& form)
{
    wxString text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += parts[i].forms[form[i]];
    return text;
}

// The file keeps old values although new ones were meant for it.
bool ExportWentWrong(const ExportOutcome& exported)
{
    return exported.result == ExportResult::Failed || exported.result == ExportResult::Busy;
}

// The age of the values shown: "data of 13:00, 42 min old", else the time
// they arrived.
wxString ValuesAge(const UpdateOutcome& outcome)
{
    if (outcome.state == UpdateState::Kept)
        return KeptValuesText(outcome);
    const wxString age = DataAgeText(outcome);
    if (!age.empty() || !outcome.lastSuccess.IsValid())
        return age;
    return outcome.lastSuccess.Format("%H:%M");
}

void AddValues(
    std::vector<TooltipPart>& parts, const Observation& values, const UpdateOutcome& outcome)
{
    parts.push_back({ { values.MarkedTemperatureText() }, TooltipPart::kKept });
    const wxString station = OutcomeStationName(outcome);
    if (!station.empty())
        parts.push_back({ { " " + station, wxString() }, StationRank });
    const wxString age = ValuesAge(outcome);
    if (!age.empty())
        parts.push_back({ { " - " + age }, TooltipPart::kKept });
}

// What went wrong with the export: whole, then with the file's name
// instead of its path; the system's reason stays.
void AddExport(std::vector<TooltipPart>& parts, const ExportOutcome& exported)
{
    ExportOutcome named = exported;
    named.path = wxFileName(exported.path).GetFullName();
    parts.push_back({ { "\n" + ExportOutcomeText(exported), "\n" + ExportOutcomeText(named) },
        ExportPathRank });
}

// A name cut to `length` characters, "…" included.
wxString Cut(const wxString& name, size_t length)
{
    return name.length() <= length ? name : name.Left(length - 1) + wxString::FromUTF8("…");
}

// One station's line: values, shortened name, hour and state; or the
// name and why it has no values.
void AddStationLine(std::vector<TooltipPart>& parts, const UpdateOutcome& outcome, bool first)
{
    const wxString start = first ? "" : "\n";
    const wxString name = OutcomeStationName(outcome);
    const std::vector<wxString> names = { name, Cut(name, 14), Cut(name, 9), Cut(name, 5) };
    if (outcome.state == UpdateState::Failed) {
        std::vector<wxString> forms;
        for (const wxString& form : names)
            forms.push_back(name.empty() ? start : start + form + ": ");
        parts.push_back({ forms, StationRank });
        // TRANSLATORS: tray tooltip, a station's update got no values; the
        // short form when its reason does not fit
        parts.push_back({ { ShortFailureText(outcome), _("failed") }, ReasonRank });
        // The end of the line is kept: a last-resort cut must not halve the state.
        parts.push_back({ { wxString() }, TooltipPart::kKept });
        return;
    }
    const Observation& values = outcome.Exported();
    parts.push_back({ { start + values.MarkedTemperatureText() }, TooltipPart::kKept });
    std::vector<wxString> forms;
    for (const wxString& form : names)
        forms.push_back(form.empty() ? wxString() : " " + form);
    parts.push_back({ forms, StationRank });
    wxString hour = ObservationHourText(outcome);
    if (hour.empty() && outcome.lastSuccess.IsValid())
        hour = outcome.lastSuccess.Format("%H:%M");
    wxString state = hour.empty() ? wxString() : " " + hour;
    if (outcome.state == UpdateState::Kept) {
        // TRANSLATORS: tray tooltip, after a station's values and hour: the
        // update failed and these are the last good values
        state += " (" + _("kept") + ")";
    }
    parts.push_back({ { state }, TooltipPart::kKept });
}

} // namespace

wxString FitTooltip(std::vector<TooltipPart> parts, size_t maxLength)
{
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                    [](const TooltipPart& part) { return part.forms.empty(); }),
        parts.end());
    std::vector<size_t> form(parts.size(), 0);
    wxString text = Joined(parts, form);
    while (text.length() > maxLength) {
        // The part of the lowest rank that can still give way.
        size_t chosen = parts.size();
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].rank == TooltipPart::kKept || form[i] + 1 >= parts[i].forms.size())
                continue;
            // Parts of one rank give way in turn, so that they shorten alike.
            if (chosen == parts.size() || parts[i].rank < parts[chosen].rank
                || (parts[i].rank == parts[chosen].rank && form[i] < form[chosen]))
                chosen = i;
        }
        if (chosen == parts.size())
            break;
        ++form[chosen];
        text = Joined(parts, form);
    }
    if (text.length() <= maxLength)
        return text;
    // The end gives way, but never a kept part.
    size_t keptEnd = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].rank == TooltipPart::kKept) {
            std::vector<size_t> upTo(form.begin(), form.begin() + i + 1);
            keptEnd = Joined(std::vector<TooltipPart>(parts.begin(), parts.begin() + i + 1), upTo)
                          .length();
        }
    }
    const size_t cut = std::max(keptEnd, maxLength - 1);
    return text.Left(cut) + wxString::FromUTF8("…");
}

wxString TrayTooltip(const UpdateOutcome& outcome)
{
    std::vector<TooltipPart> parts;
    parts.push_back({ { wxString(kProduct) + " - ", wxString() }, ProductRank });
    if (outcome.state == UpdateState::Ok) {
        AddValues(parts, outcome.observation, outcome);
    } else if (outcome.state == UpdateState::Kept) {
        AddValues(parts, outcome.lastGood, outcome);
        parts.push_back({ { "\n" + FailureText(outcome) }, ReasonRank });
    } else {
        parts.push_back({ { FailureText(outcome) }, ReasonRank });
    }
    if (ExportWentWrong(outcome.exportOutcome))
        AddExport(parts, outcome.exportOutcome);
    return FitTooltip(parts);
}

wxString TrayTooltip(const std::vector<UpdateOutcome>& outcomes)
{
    if (outcomes.size() == 1)
        return TrayTooltip(outcomes.front());
    // Whole lines give way from the end when shortening is not enough.
    for (size_t shown = outcomes.size(); shown > 0; --shown) {
        std::vector<TooltipPart> parts;
        parts.push_back({ { wxString(kProduct) + "\n", wxString() }, ProductRank });
        for (size_t i = 0; i < shown; ++i)
            AddStationLine(parts, outcomes[i], i == 0);
        if (shown < outcomes.size())
            parts.push_back({ { "\n" + wxString::FromUTF8("…") }, TooltipPart::kKept });
        const wxString tip = FitTooltip(parts);
        if (tip.length() <= MaxTrayTooltip)
            return tip;
    }
    return wxString(kProduct);
}
