#pragma once

#include "weather/export/SafeFileReplace.h"
#include "weather/send/SendOutcome.h"

#include <wx/string.h>

#include <vector>

// What one update did to one output file ([outputN] of the settings).
struct OutputOutcome {
    int number = 0; // N of [outputN]
    wxString templateName; // as the settings name it
    // The write, as for the export file. Failed with `problem` set when the
    // output was not written at all: its file was not touched.
    ExportOutcome file;
    wxString problem; // a template error or a wrong setting (translated)
    // Some character has no byte in the output's encoding and was written
    // as "?"; `firstReplacement` when the previous update's write did not.
    bool replacedCharacters = false;
    bool firstReplacement = false;
    // The text sent to the output's `send` target, after the file.
    SendOutcome send;
};

// The export file's result and every output's, as one: the worst of them
// (failed or busy, then written in place, then written); Disabled when none
// was written nor tried. A text that could not be sent counts as failed.
ExportResult OverallExportResult(
    const ExportOutcome& exportFile, const std::vector<OutputOutcome>& outputs);
