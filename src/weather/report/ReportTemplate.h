#pragma once

#include "weather/Forecast.h"
#include "weather/Observation.h"
#include "weather/Warning.h"

#include <wx/string.h>

// Fills the placeholders of a report template with the observation's values
// in one pass: a value is never scanned again, so a station name that holds a
// placeholder stays as it is. Values come from the network and are escaped
// for HTML (& < > "). Placeholders are case-sensitive. [GUST] and [RAIN] are
// whole translated lines ("Gust: 30 km/h SO"), empty when there is none.
//
// The forecast's placeholders ([TODAYMAX], [TOMORROWSKY], ...) stand
// inside [FORECAST]...[/FORECAST]: the section is shown when the station has
// today's forecast and dropped whole otherwise, so a station without one
// reads as it always has. A value the agency left empty reads "N/A". The
// sky is in the language of `localeName` (the agency's Spanish text when the
// code is not known).
//
// [WARNINGS] is the station's warnings, each beside its level's colour
// (ReportWarningsHtml), empty when none counts.
wxString FillReportTemplate(const wxString& page, const Observation& obs,
    const StationForecast& forecast = {}, const wxString& localeName = wxString(),
    const StationWarnings& warnings = {});

// The page with each [NAME]...[/NAME] section kept (its markers dropped) or
// cut whole. A marker without its end is dropped alone.
wxString ShowReportSection(const wxString& page, const wxString& name, bool shown);

// The text with & < > and " written as character entities.
wxString EscapeHtml(const wxString& text);
