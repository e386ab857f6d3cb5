#pragma once

#include <wx/string.h>

class wxLocale;

// Interface language set-up done once at start-up.
namespace Localisation {
inline constexpr const char* CatalogDomain = "messages";

// Makes the catalogues in <programFolder>/Lang findable, whatever the
// current working directory.
void AddCatalogFolder(const wxString& programFolder);

// Sets the locale for a stored language number (old numbering, 0 for the
// system's language) and loads the framework's and the program's catalogues.
// A number the table does not know leaves the locale uninitialised; the
// program's catalogue is then picked from the user's preferred languages.
void SetUpLocale(wxLocale& locale, int storedLanguage);

// The same for a language of today's numbering (wxLanguage), such as one
// found by its canonical name.
void SetUpLocaleFor(wxLocale& locale, int language);
} // namespace Localisation
