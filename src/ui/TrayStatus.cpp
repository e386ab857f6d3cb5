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

// "15.3º Madrid, Retiro - 12:05": the values and when they arrived.
wxString ValuesLine(const Observation& values, const wxDateTime& arrived)
{
    wxString line = LocaliseDecimalSeparator(values.temperatureDecimals) + wxString::FromUTF8("º ")
        + values.location;
    if (arrived.IsValid())
        line += " - " + arrived.Format("%H:%M");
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
        text += " - " + ValuesLine(outcome.observation, outcome.lastSuccess);
    else if (outcome.state == UpdateState::Kept)
        text += " - " + ValuesLine(outcome.lastGood, outcome.lastSuccess) + "\n"
            + OutcomeStatusText(outcome);
    else
        text += " - " + OutcomeStatusText(outcome);
    if (ExportWentWrong(outcome.exportOutcome))
        text += "\n" + ExportOutcomeText(outcome.exportOutcome);
    return Shortened(text);
}
