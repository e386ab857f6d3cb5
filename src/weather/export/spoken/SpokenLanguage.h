#pragma once

#include <wx/string.h>

enum class SpokenLanguage { English, Spanish, Catalan, Basque, Galician };

// The language of an interface locale's canonical name (es_ES, ca_ES, eu_ES,
// gl_ES, en_GB); English for any other.
SpokenLanguage SpokenLanguageOfLocale(const wxString& canonicalName);
