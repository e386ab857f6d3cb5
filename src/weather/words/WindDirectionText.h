#pragma once

#include <wx/string.h>

// The agency's wind direction ("SO", "Sudoeste", "Calma") in the
// interface's language, for the window, the stations table and the report:
// letters stay letters ("SW" in English, "HM" in Basque), words stay words.
// The export file keeps the agency's own words; this is for reading only.
// Words it does not know come back as they are.
wxString WindDirectionText(const wxString& agencyWords);
