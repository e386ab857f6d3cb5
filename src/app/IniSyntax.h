#pragma once

#include <wx/string.h>

#include <vector>

// One line of an INI file as the framework's reader (wxFileConfig) sees it.
// That reader asserts on some damaged input (a key that is empty, a group
// header that occurs twice), and in a GUI program an assertion is a message
// box; its callers use this to keep such lines from it.
namespace IniSyntax {

enum class LineKind {
    Ignored, // blank, comment, or a line the reader skips as malformed
    Group, // "[path]"
    Entry, // "key=value"
};

struct Line {
    LineKind kind = LineKind::Ignored;
    // Group: the header's path; Entry: the key. Backslash escapes undone.
    wxString name;
    // Entry: where the value starts in the line (just after the '=').
    size_t valueStart = 0;
};

// Reads one line (without its line end) by the reader's rules; the reader
// stops at a NUL character, and so does this.
Line ReadLine(const wxString& line);

// The groups a header's path names, from the root down, as the reader
// resolves "." and ".." and doubled slashes. Empty for the root itself.
std::vector<wxString> GroupPath(const wxString& headerName);

// Whether a key makes the reader assert or names no entry: empty once its
// escapes are undone, or only the read-only mark '!'.
bool IsEmptyKey(const wxString& key);

} // namespace IniSyntax
