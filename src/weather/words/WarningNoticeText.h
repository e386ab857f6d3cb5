#pragma once

#include "weather/Warning.h"

#include <wx/string.h>

// The desktop notice of a warning that appeared or rose, in the language
// of the interface locale `localeName`.
struct WarningNoticeText {
    wxString title; // "Orange warning - Córdoba Aeropuerto"
    wxString message; // the warning's line: phenomenon, zone, from when until when
};

WarningNoticeText WarningNotice(
    const Warning& warning, const wxString& station, const wxString& localeName);
