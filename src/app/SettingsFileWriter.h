#pragma once

#include <wx/string.h>

#include <string>

// Puts the settings file's new text in place in one step, so that a kill at
// any moment leaves the old file or the new one, whole, and never a moment
// without either: the text goes to a temporary file beside it, which is
// synced and then renamed over the old file (never unlinked first); the
// folder is synced after. The temporary file is created owner-only; it
// keeps that when `secret` (the settings hold a key or a password), else it
// takes the old file's permissions (a new file: the usual ones). False when
// it could not be written: the old file then stays as it was, and no
// temporary file is left behind.
bool WriteSettingsFile(const wxString& path, const std::string& bytes, bool secret);

// Whether others than the owner may read the file (POSIX group or other
// read permission). False where there is no such file or no such notion.
bool IsReadableByOthers(const wxString& path);
