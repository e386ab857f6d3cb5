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
    case ExportResult::Failed:
        // TRANSLATORS: status bar field; the INI file for the playout software
        // could not be written and keeps its old values. Keep it short.
        return _("Export failed");
    default:
        break;
    }
    // TRANSLATORS: status bar field; the INI file was written, but not the
    // usual way, or not at all for now; its tool tip says why. Keep it short.
    return _("Export warning");
}

std::vector<wxString> AllExportStatusTexts()
{
    // The last one stands for every result this list does not name.
    return { ExportStatusText(ExportResult::Written), ExportStatusText(ExportResult::Failed),
        ExportStatusText(static_cast<ExportResult>(-1)) };
}
