#pragma once

#include "weather/Warning.h"
#include "weather/export/spoken/SpokenLanguage.h"

#include <wx/string.h>

#include <ctime>

// The words of the agency's warnings in the five languages, UTF-8 free:
// wxString throughout.

// "Orange warning", "Aviso naranja", "Avís taronja", "Abisu laranja",
// "Aviso laranxa"; for Unknown, the language's "warning of unknown level".
wxString WarningLevelWords(WarningLevel level, SpokenLanguage language);

// The phenomenon in the language, from the agency's code (AT, VI, ...);
// the agency's own Spanish name for a code not known here.
wxString WarningPhenomenonWords(const Warning& warning, SpokenLanguage language);

// The zone's official clock: the Canary Islands' for their provinces.
wxString WarningClockRegion(const wxString& zone);

// "the warnings could not be checked" in the language.
wxString WarningsUncheckedWords(SpokenLanguage language);
