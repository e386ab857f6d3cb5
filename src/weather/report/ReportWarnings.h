#pragma once

#include "weather/Warning.h"
#include "weather/export/spoken/SpokenLanguage.h"

#include <wx/string.h>

// The level's colour as the agency paints it ("#F2C200" yellow, "#F28C00"
// orange, "#D62718" red), grey for unknown; empty for none.
wxString WarningLevelColour(WarningLevel level);

// The report's [WARNINGS]: one row a counted warning, its level's colour
// beside its line, and a grey row saying so when the warnings could not be
// checked. Empty when none counts or none was asked for.
wxString ReportWarningsHtml(const StationWarnings& warnings, SpokenLanguage language);
