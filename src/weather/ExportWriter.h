#pragma once

#include "weather/Observation.h"

#include <wx/string.h>

#include <string>

enum class ExportResult {
    Disabled, // export switched off: nothing was touched
    Written, // the file holds the new values
    Failed, // the file could not be written; it keeps what it held
};

// The result of one write with what the user needs to act on it.
struct ExportOutcome {
    ExportResult result = ExportResult::Disabled;
    wxString path;  // the file that was (or should have been) written, absolute
    wxString error; // the system's reason when it was not written as asked
};

// Writes the export file for the playout software. The new content goes to a
// temporary file in the same folder that then replaces the target in one
// step, so a reader never sees a cut file; when that replace is impossible
// the file is rewritten in place. A relative path is relative to the working
// directory. No temporary file is left behind.
ExportResult WriteExportFile(const Observation& obs, bool enable, const wxString& path);

// The file's content: eleven lines, UTF-8 without a byte-order mark, each
// ended by CR LF.
std::string ExportFileBytes(const Observation& obs);
