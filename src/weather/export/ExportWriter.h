#pragma once

#include "weather/Observation.h"
#include "weather/export/ExportFormat.h"
#include "weather/export/SafeFileReplace.h"

#include <wx/string.h>

class ExportFileOps;

// Writes the export file for the playout software: its bytes
// (ExportFileBytes) put in place by ReplaceFileSafely, so a reader never sees
// a cut file. With `extra`, the six status lines follow the eleven.
ExportOutcome WriteExportFile(const Observation& obs, bool enable, const wxString& path,
    const ExportStatusLines* extra = nullptr);

// The same with other file operations, for tests.
ExportOutcome WriteExportFileWith(ExportFileOps& ops, const Observation& obs, bool enable,
    const wxString& path, const ExportStatusLines* extra = nullptr);
