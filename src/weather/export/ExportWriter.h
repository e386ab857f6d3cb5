#pragma once

#include "weather/Observation.h"

#include <wx/string.h>

#include <string>

class ExportFileOps;

// What one write did to the export file. Each value says what is true of the
// file afterwards.
enum class ExportResult {
    // Export is switched off: the file was not touched.
    Disabled,
    // The file holds the new values. They were written to a temporary file
    // beside it that then took its place in one step, so a reader saw either
    // the old or the new file, always whole.
    Written,
    // The file holds the new values, but NOT replaced in one step: the folder
    // refuses new files (read-only folder or file system, no permission), so
    // the new text was written over the old one. The file was never empty nor
    // shorter than before, but a reader during the write may have met a mix of
    // old and new lines. `error` says why the folder refused.
    WrittenInPlace,
    // Another program held the file (on Windows, a reader that does not share
    // delete) or the temporary file (another writer) for two seconds: nothing
    // was changed, the file still holds the old values, whole. Retrying later
    // can succeed.
    Busy,
    // The new values could not be written (`error` says why). The file was not
    // emptied nor shortened: it holds what it held before. Only when an
    // in-place write broke off and the old text could not be put back can it
    // hold a mix of old and new lines.
    Failed,
};

// The result of one write with what the user needs to act on it.
struct ExportOutcome {
    ExportResult result = ExportResult::Disabled;
    wxString path;  // the file that was (or should have been) written, absolute
    wxString error; // the system's reason when it was not written as asked
};

// The six status lines the user can add after the eleven values.
struct ExportStatusLines {
    wxString status;
    wxString lastSuccess;
    wxString observationHour;
    wxString reason;
    wxString observationAge; // whole minutes, or empty when unknown
    wxString source;         // "region", "station", "opendata", or empty
};

// Writes the export file for the playout software. The new content goes to a
// temporary file in the same folder that then replaces the target in one
// step, so a reader never sees a cut file; see ExportResult for the rarer
// ways out. A relative path is relative to the working directory; a symbolic
// link stays a link and the file it names is written. With `extra`, the six
// status lines follow the eleven.
ExportOutcome WriteExportFile(const Observation& obs, bool enable, const wxString& path,
    const ExportStatusLines* extra = nullptr);

// The same with other file operations, for tests.
ExportOutcome WriteExportFileWith(ExportFileOps& ops, const Observation& obs, bool enable,
    const wxString& path, const ExportStatusLines* extra = nullptr);

// The name of the one temporary file the writer uses for a target: hidden,
// beside it, reused by every write.
wxString ExportTempPath(const wxString& target);

// The file's content: eleven lines, UTF-8 without a byte-order mark, each
// ended by CR LF; with `extra`, six more lines. Characters that would break
// a line or the reader (control characters, line and paragraph separators)
// are written as spaces.
std::string ExportFileBytes(const Observation& obs, const ExportStatusLines* extra = nullptr);

// A value as the file holds it: control characters, line and paragraph
// separators written as spaces.
wxString ExportLineValue(const wxString& value);
