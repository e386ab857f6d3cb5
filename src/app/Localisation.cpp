#include "app/Localisation.h"

#include "app/AppPaths.h"
#include "app/LegacyLanguages.h"

#include <wx/intl.h>
#include <wx/translation.h>

namespace Localisation {

void AddCatalogFolder(const wxString& programFolder)
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(AppPaths::CatalogFolder(programFolder));
}

void SetUpLocale(wxLocale& locale, int storedLanguage)
{
    SetUpLocaleFor(locale, LegacyLanguages::ToCurrent(storedLanguage));
}

void SetUpLocaleFor(wxLocale& locale, int language)
{
    if (language != wxLANGUAGE_UNKNOWN)
        locale.Init(language, wxLOCALE_LOAD_DEFAULT); // failure is not fatal: texts stay English
    if (!wxTranslations::Get())
        wxTranslations::Set(
            new wxTranslations); // so the catalogue still follows the user's languages
    locale.AddCatalog(CatalogDomain, wxLANGUAGE_ENGLISH_US);
}

} // namespace Localisation
