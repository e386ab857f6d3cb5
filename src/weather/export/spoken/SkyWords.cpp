/*
 * Puts a forecast's sky into words by turning the agency's code into an English text and that text
 * into the asked language. SkyText decides the route: Spanish takes the agency's description at
 * once, English stops at the table's text, and Catalan, Basque and Galician go on to a catalogue.
 * Wherever a step finds nothing, the agency's description is the answer. The catalogues are kept
 * in one map behind a mutex, as several threads may ask.
 */
#include "weather/export/spoken/SkyWords.h"

#include "app/Localisation.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

// The agency's sky codes (estado_cielo) with the English of their
// descriptions; wxTRANSLATE marks them for the catalogues.
struct SkyCode {
    const char* code;
    // Also the lookup key in the catalogues, so a change in wording here loses its translations
    // until they are changed too.
    const char* english;
};
const SkyCode kSkyCodes[] = {
    { "11", wxTRANSLATE("clear") },
    { "12", wxTRANSLATE("slightly cloudy") },
    { "13", wxTRANSLATE("cloudy intervals") },
    { "14", wxTRANSLATE("cloudy") },
    { "15", wxTRANSLATE("very cloudy") },
    { "16", wxTRANSLATE("overcast") },
    { "17", wxTRANSLATE("high clouds") },
    { "23", wxTRANSLATE("cloudy intervals with rain") },
    { "24", wxTRANSLATE("cloudy with rain") },
    { "25", wxTRANSLATE("very cloudy with rain") },
    { "26", wxTRANSLATE("overcast with rain") },
    { "33", wxTRANSLATE("cloudy intervals with snow") },
    { "34", wxTRANSLATE("cloudy with snow") },
    { "35", wxTRANSLATE("very cloudy with snow") },
    { "36", wxTRANSLATE("overcast with snow") },
    { "43", wxTRANSLATE("cloudy intervals with light rain") },
    { "44", wxTRANSLATE("cloudy with light rain") },
    { "45", wxTRANSLATE("very cloudy with light rain") },
    { "46", wxTRANSLATE("overcast with light rain") },
    { "51", wxTRANSLATE("cloudy intervals with storms") },
    { "52", wxTRANSLATE("cloudy with storms") },
    { "53", wxTRANSLATE("very cloudy with storms") },
    { "54", wxTRANSLATE("overcast with storms") },
    { "61", wxTRANSLATE("cloudy intervals with storms and light rain") },
    { "62", wxTRANSLATE("cloudy with storms and light rain") },
    { "63", wxTRANSLATE("very cloudy with storms and light rain") },
    { "64", wxTRANSLATE("overcast with storms and light rain") },
    { "71", wxTRANSLATE("cloudy intervals with light snow") },
    { "72", wxTRANSLATE("cloudy with light snow") },
    { "73", wxTRANSLATE("very cloudy with light snow") },
    { "74", wxTRANSLATE("overcast with light snow") },
};

// SkyText answers for Spanish and English before it needs a catalogue, so in this file only the
// Catalan, Basque and Galician names are asked for.
const char* CanonicalName(SpokenLanguage language)
{
    switch (language) {
    case SpokenLanguage::Catalan:
        return "ca_ES";
    case SpokenLanguage::Basque:
        return "eu_ES";
    case SpokenLanguage::Galician:
        return "gl_ES";
    case SpokenLanguage::Spanish:
        return "es_ES";
    case SpokenLanguage::English:
        break;
    }
    return "en";
}

// The program's catalogue of a language, whatever the interface's is: an
// output may speak another language. Loaded once, from wherever the
// interface's catalogues are looked up; shared by the threads.
const wxString* Translated(const char* english, SpokenLanguage language)
{
    static std::mutex lock;
    static std::map<SpokenLanguage, std::unique_ptr<wxTranslations>> catalogues;
    // Held through the search, the loading and the lookup, so that two threads can't load the same
    // language or change the map under each other.
    const std::lock_guard<std::mutex> hold(lock);
    auto found = catalogues.find(language);
    if (found == catalogues.end()) {
        // A catalogue not found is looked for again next time: its folder
        // may be added later.
        auto translations = std::make_unique<wxTranslations>();
        translations->SetLanguage(CanonicalName(language));
        // Returning before emplace keeps a failed load out of the map; were it stored, the next
        // call would find it and never try again.
        if (!translations->AddCatalog(Localisation::CatalogDomain))
            return nullptr;
        found = catalogues.emplace(language, std::move(translations)).first;
    }
    // Null when the catalogue lacks the text. The pointer stays good after the lock is released,
    // because entries are never taken out of the map.
    return found->second->GetTranslatedString(english, Localisation::CatalogDomain);
}

} // namespace

wxString SkyEnglishText(const wxString& code)
{
    // " 16N " becomes "16n" and then "16". BeforeFirst gives the whole string when there is no
    // "n", so day codes pass unchanged.
    const wxString base = code.Strip(wxString::both).Lower().BeforeFirst('n');
    for (const SkyCode& sky : kSkyCodes) {
        if (base == sky.code)
            return sky.english;
    }
    return wxString();
}

wxString SkyText(const wxString& code, const wxString& agencyDescription, SpokenLanguage language)
{
    if (language == SpokenLanguage::Spanish)
        return agencyDescription;
    const wxString english = SkyEnglishText(code);
    if (english.empty())
        return agencyDescription;
    if (language == SpokenLanguage::English)
        return english;
    const wxString* translated = Translated(english.utf8_str(), language);
    return translated ? *translated : agencyDescription;
}
