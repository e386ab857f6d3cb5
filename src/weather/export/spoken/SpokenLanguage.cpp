/*
 * Chooses the spoken language from the language part of a locale's name, ignoring the country.
 */
#include "weather/export/spoken/SpokenLanguage.h"

SpokenLanguage SpokenLanguageOfLocale(const wxString& canonicalName)
{
    // "ca_ES", "ca-ES" and plain "CA" all give "ca".
    const wxString language = canonicalName.BeforeFirst('_').BeforeFirst('-').Lower();
    if (language == "es")
        return SpokenLanguage::Spanish;
    if (language == "ca")
        return SpokenLanguage::Catalan;
    if (language == "eu")
        return SpokenLanguage::Basque;
    if (language == "gl")
        return SpokenLanguage::Galician;
    return SpokenLanguage::English;
}
