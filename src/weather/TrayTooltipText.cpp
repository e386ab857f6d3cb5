#include "weather/TrayTooltipText.h"

#include "app/text/DecimalSeparator.h"
#include "weather/StatusLineText.h"
#include "weather/UpdateOutcomeText.h"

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

void AddValues(std::vector<TooltipPart>& parts, const Observation& values, const UpdateOutcome& outcome)
{
    parts.push_back({ { LocaliseDecimalSeparator(values.temperatureDecimals) + wxString::FromUTF8("º") },
        TooltipPart::kKept });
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
            if (chosen == parts.size() || parts[i].rank < parts[chosen].rank)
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
