#include "ui/ExportStatusText.h"

#include "weather/export/OutputOutcome.h"
#include "weather/words/UpdateOutcomeText.h"

#include <wx/intl.h>

wxString ExportStatusText(ExportResult result)
{
    switch (result) {
    case ExportResult::Disabled:
        return wxString();
    case ExportResult::Written:
        // TRANSLATORS: status bar field; the INI file for the playout software
        // holds the new values. Keep it short.
        return _("Export written");
    case ExportResult::WrittenInPlace:
        // TRANSLATORS: status bar field; the INI file was written, but not the
        // usual way, or not at all for now; its tool tip says why. Keep it short.
        return _("Export warning");
    case ExportResult::Busy: // the file keeps its old values: for the playout, a failure
    case ExportResult::Failed:
        break;
    }
    // TRANSLATORS: status bar field; the INI file for the playout software
    // could not be written and keeps its old values. Keep it short.
    return _("Export failed");
}

namespace {

wxString KeptText()
{
    // TRANSLATORS: status bar field; a failed update left the INI file for
    // the playout software as it was, with the last good values. Keep it short.
    return _("Export kept");
}

} // namespace

wxString ExportStatusText(const UpdateOutcome& outcome)
{
    const ExportResult result = OverallExportResult(outcome.exportOutcome, outcome.outputs);
    if (result == ExportResult::Disabled && ExportLeftAsItWas(outcome))
        return KeptText();
    return ExportStatusText(result);
}

std::vector<wxString> AllExportStatusTexts()
{
    return { KeptText(), ExportStatusText(ExportResult::Written),
        ExportStatusText(ExportResult::WrittenInPlace), ExportStatusText(ExportResult::Busy),
        ExportStatusText(ExportResult::Failed) };
}
