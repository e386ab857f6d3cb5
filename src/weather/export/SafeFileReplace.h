#pragma once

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
    wxString path; // the file that was (or should have been) written, absolute
    wxString error; // the system's reason when it was not written as asked
};

// Puts bytes in the file at path so that a reader never sees it cut: they go
// to a temporary file in the same folder that then replaces the target in
// one step; see ExportResult for the rarer ways out. A relative path is
// relative to the working directory; a symbolic link stays a link and the
// file it names is written. Any output of the program goes through here.
ExportOutcome ReplaceFileSafely(ExportFileOps& ops, const wxString& path, const std::string& bytes);

// The absolute form of an output path, as outcomes report it.
wxString AbsoluteOutputPath(const wxString& path);

// The name of the one temporary file used for a target: hidden, beside it,
// reused by every write.
wxString ExportTempPath(const wxString& target);
