#include "ui/TrayStatus.h"

#include "app/text/DecimalSeparator.h"
#include "weather/UpdateOutcomeText.h"

namespace {

const char* const kProduct = "CalyraWeather";

// The file keeps old values although new ones were meant for it.
bool ExportWentWrong(const ExportOutcome& exported)
{
    return exported.result == ExportResult::Failed || exported.result == ExportResult::Busy;
}

// "15.3º Madrid, Retiro - data of 13:00, 42 min old": the values and how
// old they are; "- 12:05", when they arrived, if their own hour is unknown.
wxString ValuesLine(const Observation& values, const UpdateOutcome& outcome)
{
    wxString line = LocaliseDecimalSeparator(values.temperatureDecimals) + wxString::FromUTF8("º ")
        + values.location;
    const wxString age = DataAgeText(outcome);
    if (!age.empty())
        line += " - " + age;
    else if (outcome.lastSuccess.IsValid())
        line += " - " + outcome.lastSuccess.Format("%H:%M");
    return line;
}

wxString Shortened(const wxString& text)
{
    if (text.length() <= MaxTrayTooltip)
        return text;
    return text.Left(MaxTrayTooltip - 1) + wxString::FromUTF8("…");
}

} // namespace

TrayState TrayStateOf(const UpdateOutcome& outcome)
{
    if (ExportWentWrong(outcome.exportOutcome))
        return TrayState::Failed;
    switch (outcome.state) {
    case UpdateState::Ok:
        return TrayState::Fresh;
    case UpdateState::Kept:
        return TrayState::Stale;
    case UpdateState::Failed:
        break;
    }
    return TrayState::Failed;
}

wxString TrayTooltip(const UpdateOutcome& outcome)
{
    wxString text = kProduct;
    if (outcome.state == UpdateState::Ok)
        text += " - " + ValuesLine(outcome.observation, outcome);
    else if (outcome.state == UpdateState::Kept)
        text += " - " + ValuesLine(outcome.lastGood, outcome) + "\n"
            + OutcomeStatusText(outcome);
    else
        text += " - " + OutcomeStatusText(outcome);
    if (ExportWentWrong(outcome.exportOutcome))
        text += "\n" + ExportOutcomeText(outcome.exportOutcome);
    return Shortened(text);
}
