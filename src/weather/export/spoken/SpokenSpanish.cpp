#include "weather/export/spoken/NumberWords.h"
#include "weather/export/spoken/SpokenPhrases.h"

namespace {

const char* const kDirections[] = { "", "norte", "nordeste", "este", "sudeste", "sur", "sudoeste",
    "oeste", "noroeste", "" };

std::string Counted(int number, const char* one, const char* many)
{
    const std::string words
        = NumberWords(SpokenLanguage::Spanish, number, NumberForm::BeforeMasculineNoun);
    return words.empty() ? words : words + " " + (number == 1 ? one : many);
}

class Spanish : public SpokenPhrases {
public:
    std::string Temperature(int degrees) const override
    {
        const std::string said = Counted(degrees < 0 ? -degrees : degrees, "grado", "grados");
        return degrees < 0 && !said.empty() ? said + " bajo cero" : said;
    }

    std::string Humidity(int percent) const override
    {
        // "el uno por ciento": the percentage names the number itself.
        const std::string words = NumberWords(SpokenLanguage::Spanish, percent, NumberForm::Alone);
        return words.empty() ? words : words + " por ciento";
    }

    std::string Wind(const WindReading& wind) const override
    {
        if (wind.calm)
            return "viento en calma";
        const std::string speed
            = wind.speed ? Counted(*wind.speed, "kilómetro por hora", "kilómetros por hora") : "";
        std::string said = "viento";
        if (wind.direction == WindDirection::Variable)
            said += " variable";
        else if (wind.direction != WindDirection::None)
            said += std::string(" del ") + kDirections[static_cast<int>(wind.direction)];
        else if (speed.empty())
            return std::string();
        return speed.empty() ? said : said + " a " + speed;
    }

protected:
    std::string HumidityInSentence(int percent) const override
    {
        const std::string said = Humidity(percent);
        return said.empty() ? said : "humedad del " + said;
    }

    std::string WithPlace(const std::string& place, const std::string& rest) const override
    {
        return "en " + place + ", " + rest;
    }

    std::string NoData(const std::string& place) const override
    {
        return "no hay datos meteorológicos" + (place.empty() ? "" : " de " + place);
    }

    const char* And() const override { return "y"; }
};

} // namespace

const SpokenPhrases& SpanishPhrases()
{
    static const Spanish phrases;
    return phrases;
}
