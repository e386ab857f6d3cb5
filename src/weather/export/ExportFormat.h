#pragma once

#include "weather/Observation.h"

#include <wx/string.h>

#include <string>

// The four status lines the user can add after the eleven values.
struct ExportStatusLines {
    wxString status;
    wxString lastSuccess;
    wxString observationHour;
    wxString reason;
};

// What the export file says, byte for byte: eleven lines, UTF-8 without a
// byte-order mark, each ended by CR LF; with `extra`, four more lines.
// Characters that would break a line or the reader (control characters, line
// and paragraph separators) are written as spaces.
std::string ExportFileBytes(const Observation& obs, const ExportStatusLines* extra = nullptr);

// A value as the file holds it: control characters, line and paragraph
// separators written as spaces.
wxString ExportLineValue(const wxString& value);
