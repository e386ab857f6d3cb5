#pragma once

#include "weather/export/ExportWriter.h"

#include <wx/string.h>

#include <vector>

// The export's own status field: a few words (translated), short enough to
// show whole in every language; the field's tool tip gives the path and the
// system's reason. Empty when the export is off or was left alone.
wxString ExportStatusText(ExportResult result);

// Every text ExportStatusText can give, for sizing the field.
std::vector<wxString> AllExportStatusTexts();
