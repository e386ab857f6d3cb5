#pragma once

#include "weather/stations/SourceSettingsCheck.h"

#include <wx/string.h>

// Where the agency gives OpenData keys, free, by e-mail.
inline constexpr const char* OpenDataKeyAddress
    = "https://opendata.aemet.es/centrodedescargas/altaUsuario";

// What the settings lack for their source, and where to find it; empty for
// none.
wxString SourceSettingsProblemText(SourceSettingsProblem problem);
