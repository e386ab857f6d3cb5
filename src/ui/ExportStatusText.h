#pragma once

#include "weather/UpdateOutcome.h"
#include "weather/export/ExportWriter.h"

#include <wx/string.h>

#include <vector>

// The export's own status field: a few words (translated), short enough to
// show whole in every language; the field's tool tip gives the path and the
// system's reason. Empty when the export is off or was left alone.
wxString ExportStatusText(ExportResult result);

// The field's words for an outcome: ExportStatusText of the export and its
// outputs, or that a kept update left the file as it was.
wxString ExportStatusText(const UpdateOutcome& outcome);

// Every text ExportStatusText can give, for sizing the field.
std::vector<wxString> AllExportStatusTexts();
