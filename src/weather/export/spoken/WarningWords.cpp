/*
 * Holds the fixed words for warnings in five languages. The level and phenomenon lookups turn the
 * language into an array position through Index, so each list must keep the order English,
 * Spanish, Catalan, Basque, Galician. The clock lookup uses no language: it reads the province out
 * of the zone code.
 */
#include "weather/export/spoken/WarningWords.h"

namespace {

struct Phenomenon {
    const char* code;
    const char* words[5]; // English, Spanish, Catalan, Basque, Galician
};

const Phenomenon kPhenomena[] = {
    { "AT",
        { "high temperatures", "temperaturas máximas", "temperatures màximes",
            "tenperatura maximoak", "temperaturas máximas" } },
    { "BT",
        { "low temperatures", "temperaturas mínimas", "temperatures mínimes",
            "tenperatura minimoak", "temperaturas mínimas" } },
    { "CO",
        { "coastal events", "fenómenos costeros", "fenòmens costaners", "kostaldeko fenomenoak",
            "fenómenos costeiros" } },
    { "NE", { "snow", "nevadas", "nevades", "elurteak", "nevadas" } },
    { "NI", { "fog", "nieblas", "boires", "lainoak", "néboas" } },
    { "PO",
        { "dust", "polvo en suspensión", "pols en suspensió", "hauts esekia",
            "po en suspensión" } },
    { "PR", { "rain", "lluvias", "pluges", "euriteak", "choivas" } },
    { "TO", { "storms", "tormentas", "tempestes", "ekaitzak", "treboadas" } },
    { "VI", { "wind", "vientos", "vents", "haizeak", "ventos" } },
};

int Index(SpokenLanguage language)
{
    // The enumerator's number is the array position, with no range check: the values must run from
    // 0 to 4, and a sixth language needs a sixth entry in every list before it is used.
    return static_cast<int>(language);
}

} // namespace

wxString WarningLevelWords(WarningLevel level, SpokenLanguage language)
{
    static const char* const kYellow[]
        = { "Yellow warning", "Aviso amarillo", "Avís groc", "Abisu horia", "Aviso amarelo" };
    static const char* const kOrange[]
        = { "Orange warning", "Aviso naranja", "Avís taronja", "Abisu laranja", "Aviso laranxa" };
    static const char* const kRed[]
        = { "Red warning", "Aviso rojo", "Avís vermell", "Abisu gorria", "Aviso vermello" };
    static const char* const kUnknown[]
        = { "Warning of unknown level", "Aviso de nivel desconocido", "Avís de nivell desconegut",
              "Maila ezezaguneko abisua", "Aviso de nivel descoñecido" };
    switch (level) {
    case WarningLevel::Yellow:
        return wxString::FromUTF8(kYellow[Index(language)]);
    case WarningLevel::Orange:
        return wxString::FromUTF8(kOrange[Index(language)]);
    case WarningLevel::Red:
        return wxString::FromUTF8(kRed[Index(language)]);
    // Any level other than the three above gets words too, never an empty string.
    default:
        return wxString::FromUTF8(kUnknown[Index(language)]);
    }
}

wxString WarningPhenomenonWords(const Warning& warning, SpokenLanguage language)
{
    for (const Phenomenon& known : kPhenomena) {
        // The codes are compared exactly, case included, so "vi" would miss and fall through to
        // the warning's own phenomenon text, whatever the language.
        if (warning.phenomenonCode == known.code)
            return wxString::FromUTF8(known.words[Index(language)]);
    }
    return warning.phenomenon;
}

wxString WarningClockRegion(const wxString& zone)
{
    // IsCanaryRegion's code; zone digits 3-4 are the province.
    const wxString province = zone.Mid(2, 2);
    // Mid counts from 0: a zone "613501" gives "35" and so "coo". A zone too short to hold those
    // digits gives no match and the empty region.
    return province == "35" || province == "38" ? "coo" : "";
}

wxString WarningsUncheckedWords(SpokenLanguage language)
{
    static const char* const kWords[] = { "The warnings could not be checked.",
        "No se han podido comprobar los avisos.", "No s'han pogut comprovar els avisos.",
        "Ezin izan dira abisuak egiaztatu.", "Non se puideron comprobar os avisos." };
    return wxString::FromUTF8(kWords[Index(language)]);
}
