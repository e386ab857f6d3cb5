#include "weather/export/spoken/NumberWords.h"
#include "weather/export/spoken/SpokenPhrases.h"

namespace {

const char* const kDirections[] = { "", "norte", "nordeste", "leste", "sueste", "sur", "suroeste",
    "oeste", "noroeste", "" };

std::string Counted(int number, const char* one, const char* many)
{
    const std::string words
        = NumberWords(SpokenLanguage::Galician, number, NumberForm::BeforeMasculineNoun);
    return words.empty() ? words : words + " " + (number == 1 ? one : many);
}

class Galician : public SpokenPhrases {
public:
    std::string Temperature(int degrees) const override
    {
        const std::string said = Counted(degrees < 0 ? -degrees : degrees, "grao", "graos");
        return degrees < 0 && !said.empty() ? said + " baixo cero" : said;
    }

    std::string Humidity(int percent) const override
    {
        const std::string words
            = NumberWords(SpokenLanguage::Galician, percent, NumberForm::BeforeMasculineNoun);
        return words.empty() ? words : words + " por cento";
    }

    std::string Wind(const WindReading& wind) const override
    {
        if (wind.calm)
            return "vento en calma";
        const std::string speed = wind.speed
            ? Counted(*wind.speed, "quilómetro por hora", "quilómetros por hora")
            : "";
        std::string said = "vento";
        if (wind.direction == WindDirection::Variable)
            said += " variable";
        else if (wind.direction != WindDirection::None)
            said += std::string(" do ") + kDirections[static_cast<int>(wind.direction)];
        else if (speed.empty())
            return std::string();
        return speed.empty() ? said : said + " a " + speed;
    }

protected:
    std::string HumidityInSentence(int percent) const override
    {
        const std::string said = Humidity(percent);
        return said.empty() ? said : "humidade do " + said;
    }

    std::string WithPlace(const std::string& place, const std::string& rest) const override
    {
        return "en " + place + ", " + rest;
    }

    std::string NoData(const std::string& place) const override
    {
        return "non hai datos meteorolóxicos" + (place.empty() ? "" : " de " + place);
    }

    const char* And() const override { return "e"; }
};

} // namespace

const SpokenPhrases& GalicianPhrases()
{
    static const Galician phrases;
    return phrases;
}
