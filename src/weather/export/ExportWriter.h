#pragma once

#include "weather/Observation.h"
#include "weather/export/ExportFormat.h"
#include "weather/export/SafeFileReplace.h"

#include <wx/string.h>

class ExportFileOps;

// Writes the export file for the playout software: its bytes
// (ExportFileBytes) put in place by ReplaceFileSafely, so a reader never sees
// a cut file. With `extra`, the six status lines follow the eleven.
// `encoding` is the setting export/encoding, named as the outputs name
// theirs: "utf-8" writes the bytes as they are; "utf-8-bom" and
// "windows-1252" go through the outputs' encoder. Any other name is Failed
// with the reason, and the file keeps what it held.
ExportOutcome WriteExportFile(const Observation& obs, bool enable, const wxString& path,
    const ExportStatusLines* extra = nullptr, const wxString& encoding = "utf-8");

// The same with other file operations, for tests.
ExportOutcome WriteExportFileWith(ExportFileOps& ops, const Observation& obs, bool enable,
    const wxString& path, const ExportStatusLines* extra = nullptr,
    const wxString& encoding = "utf-8");
