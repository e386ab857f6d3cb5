#pragma once

#include "app/Settings.h"
#include "weather/cycle/OutputFiles.h"

#include <wx/string.h>

#include <vector>

// The export files the settings `before` wrote and the settings `after` do
// not: a station removed, its export turned off, its file renamed. Left
// alone such a file keeps its last values for ever, and a playout reads
// them as current. Resolved paths of the files that exist, each once, in
// station order.
std::vector<wxString> RetiredExportFiles(
    const Settings& before, const Settings& after, const SettingPathResolver& resolve);

// What becomes of a retired file: deleted, or written once more with N/A
// values (with the status lines when `extendedExport` is on: failed, no
// station). A file already gone counts as done either way.
enum class RetireAction { Delete, WriteNotAvailable };

struct RetiredFileOutcome {
    wxString path;
    bool done = false;
    wxString error; // the system's reason when not done
};

std::vector<RetiredFileOutcome> RetireExportFiles(
    const std::vector<wxString>& files, RetireAction action, bool extendedExport);
