/*
 * Says a station's readings in English. Numbers come from NumberWords, and a number it has no
 * words for makes the whole phrase empty, which SpokenPhrases::Sentence then leaves out. The
 * phrases start in small letters, since Sentence capitalises the first one once the place has been
 * put before it.
 */
#include "weather/export/spoken/NumberWords.h"
#include "weather/export/spoken/SpokenPhrases.h"

namespace {

// British spelling and usage: the interface's English is en_GB.
const char* const kDirections[] = { "", "north", "north-east", "east", "south-east", "south",
    "south-west", "west", "north-west", "" };

std::string Counted(int number, const char* one, const char* many)
{
    const std::string words
        = NumberWords(SpokenLanguage::English, number, NumberForm::BeforeMasculineNoun);
    // Only 1 takes the singular; 0 takes the plural like the rest.
    return words.empty() ? words : words + " " + (number == 1 ? one : many);
}

class English : public SpokenPhrases {
public:
    std::string Temperature(int degrees) const override
    {
        // Counting the number without its sign gives -1 the singular: "one degree below zero".
        const std::string said = Counted(degrees < 0 ? -degrees : degrees, "degree", "degrees");
        return degrees < 0 && !said.empty() ? said + " below zero" : said;
    }

    std::string Humidity(int percent) const override
    {
        const std::string words
            = NumberWords(SpokenLanguage::English, percent, NumberForm::BeforeMasculineNoun);
        return words.empty() ? words : words + " per cent";
    }

    std::string Wind(const WindReading& wind) const override
    {
        if (wind.calm)
            return "calm winds";
        // Stays empty both when the speed is not known and when it can't be said, so the code
        // below needs one test for the two cases.
        const std::string speed
            = wind.speed ? Counted(*wind.speed, "kilometre per hour", "kilometres per hour") : "";
        std::string said;
        if (wind.direction == WindDirection::Variable) {
            said = "a variable wind";
        } else if (wind.direction != WindDirection::None) {
            const std::string direction = kDirections[static_cast<int>(wind.direction)];
            // The article follows the direction: "an east wind", "a north wind".
            said = (BeginsWithVowel(direction) ? "an " : "a ") + direction + " wind";
        } else if (speed.empty()) {
            // Neither speed nor direction can be said, and "wind" alone would tell the listener
            // nothing.
            return std::string();
        } else {
            said = "wind";
        }
        return speed.empty() ? said : said + " at " + speed;
    }

protected:
    std::string HumidityInSentence(int percent) const override
    {
        const std::string said = Humidity(percent);
        return said.empty() ? said : said + " humidity";
    }

    std::string WithPlace(const std::string& place, const std::string& rest) const override
    {
        // A small "in", because Sentence capitalises the finished text.
        return "in " + place + ", " + rest;
    }

    std::string NoData(const std::string& place) const override
    {
        return "there is no weather data" + (place.empty() ? "" : " for " + place);
    }

    const char* And() const override { return "and"; }
};

} // namespace

const SpokenPhrases& EnglishPhrases()
{
    static const English phrases;
    return phrases;
}
