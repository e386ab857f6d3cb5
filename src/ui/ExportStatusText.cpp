#include "ui/ExportStatusText.h"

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

std::vector<wxString> AllExportStatusTexts()
{
    return { ExportStatusText(ExportResult::Written),
        ExportStatusText(ExportResult::WrittenInPlace), ExportStatusText(ExportResult::Busy),
        ExportStatusText(ExportResult::Failed) };
}
