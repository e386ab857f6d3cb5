#pragma once

#include "weather/Observation.h"

#include <wx/string.h>

#include <string>

// The six status lines the user can add after the eleven values.
struct ExportStatusLines {
    wxString status;
    wxString lastSuccess;
    wxString observationHour;
    wxString reason;
    wxString observationAge; // whole minutes, or empty when unknown
    wxString source; // "region", "station", "opendata", or empty
};

// What the export file says, byte for byte: eleven lines, UTF-8 without a
// byte-order mark, each ended by CR LF; with `extra`, six more lines.
// Characters that would break a line or the reader (control characters, line
// and paragraph separators) are written as spaces.
std::string ExportFileBytes(const Observation& obs, const ExportStatusLines* extra = nullptr);

// A value as the file holds it: control characters, line and paragraph
// separators written as spaces.
wxString ExportLineValue(const wxString& value);
