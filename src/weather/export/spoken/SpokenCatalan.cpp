#include "weather/export/spoken/NumberWords.h"
#include "weather/export/spoken/SpokenPhrases.h"

namespace {

const char* const kDirections[] = { "", "nord", "nord-est", "est", "sud-est", "sud", "sud-oest",
    "oest", "nord-oest", "" };

std::string Counted(int number, const char* one, const char* many)
{
    const std::string words
        = NumberWords(SpokenLanguage::Catalan, number, NumberForm::BeforeMasculineNoun);
    return words.empty() ? words : words + " " + (number == 1 ? one : many);
}

// "de" drops its vowel before one: "d'est", "d'Almeria".
std::string Of(const std::string& what)
{
    return (BeginsWithVowel(what) ? "d'" : "de ") + what;
}

class Catalan : public SpokenPhrases {
public:
    std::string Temperature(int degrees) const override
    {
        const std::string said = Counted(degrees < 0 ? -degrees : degrees, "grau", "graus");
        return degrees < 0 && !said.empty() ? said + " sota zero" : said;
    }

    std::string Humidity(int percent) const override
    {
        const std::string words
            = NumberWords(SpokenLanguage::Catalan, percent, NumberForm::BeforeMasculineNoun);
        return words.empty() ? words : words + " per cent";
    }

    std::string Wind(const WindReading& wind) const override
    {
        if (wind.calm)
            return "vent en calma";
        const std::string speed = wind.speed
            ? Counted(*wind.speed, "quilòmetre per hora", "quilòmetres per hora")
            : "";
        std::string said = "vent";
        if (wind.direction == WindDirection::Variable)
            said += " variable";
        else if (wind.direction != WindDirection::None)
            said += " " + Of(kDirections[static_cast<int>(wind.direction)]);
        else if (speed.empty())
            return std::string();
        return speed.empty() ? said : said + " a " + speed;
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

    std::string WithPlace(const std::string& place, const std::string& rest) const override
    {
        return "a " + place + ", " + rest;
    }

    std::string NoData(const std::string& place) const override
    {
        return "no hi ha dades meteorològiques" + (place.empty() ? "" : " " + Of(place));
    }

    const char* And() const override { return "i"; }
};

} // namespace

const SpokenPhrases& CatalanPhrases()
{
    static const Catalan phrases;
    return phrases;
}
