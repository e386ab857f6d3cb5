#pragma once

#include "weather/Observation.h"

#include <wx/string.h>

// Fills the placeholders of a report template with the observation's values
// in one pass: a value is never scanned again, so a station name that holds a
// placeholder stays as it is. Values come from the network and are escaped
// for HTML (& < > "). Placeholders are case-sensitive. [GUST] and [RAIN] are
// whole translated lines ("Gust: 30 km/h SO"), empty when there is none.
wxString FillReportTemplate(const wxString& page, const Observation& obs);

// The text with & < > and " written as character entities.
wxString EscapeHtml(const wxString& text);
