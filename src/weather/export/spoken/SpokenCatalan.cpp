#include "weather/export/spoken/RomancePhrases.h"

namespace {

const char* const kDirections[]
    = { "", "nord", "nord-est", "est", "sud-est", "sud", "sud-oest", "oest", "nord-oest", "" };

const RomanceWords kCatalan = { SpokenLanguage::Catalan, NumberForm::BeforeMasculineNoun, "grau",
    "graus", "sota zero", "per cent", "vent en calma", "vent", "variable", kDirections, "de ",
    "quilòmetre per hora", "quilòmetres per hora", "humitat del ", "a ",
    "no hi ha dades meteorològiques", "de ", "i" };

// "de" drops its vowel before one: "d'est", "d'Almeria".
std::string Of(const std::string& what)
{
    return (BeginsWithVowel(what) ? "d'" : "de ") + what;
}

class Catalan : public RomancePhrases {
public:
    Catalan()
        : RomancePhrases(kCatalan)
    {
    }

protected:
    std::string HumidityInSentence(int percent) const override
    {
        const std::string said = Humidity(percent);
        if (said.empty())
            return said;
        // The article drops its vowel too, and a percentage names the
        // number itself: "de l'u per cent", "de l'onze per cent".
        if (percent == 1)
            return "humitat de l'u per cent";
        return (BeginsWithVowel(said) ? "humitat de l'" : "humitat del ") + said;
    }

    std::string FromDirection(const std::string& direction) const override { return Of(direction); }

    std::string OfPlace(const std::string& place) const override { return Of(place); }
};

} // namespace

const SpokenPhrases& CatalanPhrases()
{
    static const Catalan phrases;
    return phrases;
}
