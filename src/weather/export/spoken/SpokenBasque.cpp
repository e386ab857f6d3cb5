/*
 * Says a station's readings in Basque, where the order of the words differs from the other
 * languages: "ehuneko" (per cent) and "zero azpitik" (below zero) go before the number. Each
 * phrase comes back empty when its number has no words, and the callers test for that before
 * adding anything around it. SpokenPhrases::Sentence strings the phrases together through the
 * protected methods.
 */
#include "weather/export/spoken/NumberWords.h"
#include "weather/export/spoken/SpokenPhrases.h"

namespace {

// Directions as the adjective "from the ...": iparraldeko haizea.
const char* const kDirections[] = { "", "iparraldeko", "ipar-ekialdeko", "ekialdeko",
    "hego-ekialdeko", "hegoaldeko", "hego-mendebaldeko", "mendebaldeko", "ipar-mendebaldeko", "" };

// "bat" alone follows the noun (gradu bat); every other number, compounds
// ending in bat included, comes before it (hogeita bat gradu).
std::string Counted(int number, const std::string& noun)
{
    const std::string words = BasqueNumberWords(number);
    // An empty result must stay empty: a noun added here would leave a unit with no number.
    if (words.empty())
        return words;
    return number == 1 ? noun + " bat" : words + " " + noun;
}

class Basque : public SpokenPhrases {
public:
    std::string Temperature(int degrees) const override
    {
        // The number is said without its sign, which goes in front as words: -5 gives "zero
        // azpitik bost gradu".
        const std::string said = Counted(degrees < 0 ? -degrees : degrees, "gradu");
        return degrees < 0 && !said.empty() ? "zero azpitik " + said : said;
    }

    std::string Humidity(int percent) const override
    {
        const std::string words = BasqueNumberWords(percent);
        return words.empty() ? words : "ehuneko " + words;
    }

    std::string Wind(const WindReading& wind) const override
    {
        // Calm wins over any speed or direction in the reading.
        if (wind.calm)
            return "haize barea";
        std::string speed;
        if (wind.speed) {
            speed = Counted(*wind.speed, "kilometro");
            if (!speed.empty())
                speed += " orduko";
        }
        std::string said;
        // Variable and None are dealt with apart from the table, whose entries are only the
        // compass points.
        if (wind.direction == WindDirection::Variable)
            said = "norabide aldakorreko haizea";
        else if (wind.direction != WindDirection::None)
            said = std::string(kDirections[static_cast<int>(wind.direction)]) + " haizea";
        else if (speed.empty())
            return std::string();
        else
            said = "haizea";
        // The direction, or plain "haizea", comes first and the speed follows a comma:
        // "iparraldeko haizea, hamar kilometro orduko".
        return speed.empty() ? said : said + ", " + speed;
    }

protected:
    std::string HumidityInSentence(int percent) const override
    {
        const std::string said = Humidity(percent);
        return said.empty() ? said : "hezetasuna " + said;
    }

    // The place is not declined (a station's name can be anything): it
    // heads the sentence.
    std::string WithPlace(const std::string& place, const std::string& rest) const override
    {
        return place + ": " + rest;
    }

    std::string NoData(const std::string& place) const override
    {
        return (place.empty() ? "" : place + ": ") + "ez dago eguraldi-daturik";
    }

    const char* And() const override { return "eta"; }
};

} // namespace

const SpokenPhrases& BasquePhrases()
{
    static const Basque phrases;
    return phrases;
}
