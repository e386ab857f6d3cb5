#pragma once

#include "weather/export/spoken/SpokenLanguage.h"

#include <wx/string.h>

// The sky of a forecast day in words of a language. In Spanish it is the
// agency's own description; in the other languages the agency's code
// ("15", "16n": the night's "n" is ignored) translated through the program's
// catalogues. An unknown code, or a language whose catalogue is not
// installed, gives the agency's Spanish text.
wxString SkyText(const wxString& code, const wxString& agencyDescription, SpokenLanguage language);

// The English text of a sky code, the catalogues' key; empty when unknown.
wxString SkyEnglishText(const wxString& code);
