#pragma once

#include "weather/export/spoken/SpokenLanguage.h"
#include "weather/export/spoken/WeatherReading.h"

#include <string>
#include <vector>

// The words of one language for a station's readings, UTF-8, in words only:
// no digit, no sign, no unit symbol. A phrase whose number is beyond
// kLargestSpokenNumber is empty, and so left out.
class SpokenPhrases {
public:
    virtual ~SpokenPhrases() = default;

    virtual std::string Temperature(int degrees) const = 0;
    virtual std::string Humidity(int percent) const = 0;
    // Speed and direction, or calm; empty when neither can be said.
    virtual std::string Wind(const WindReading& wind) const = 0;

    // One sentence as a presenter reads it: the place, then what is known
    // of temperature, humidity and wind; that there is no data when nothing
    // is known.
    std::string Sentence(const WeatherReading& reading) const;

protected:
    virtual std::string HumidityInSentence(int percent) const = 0;
    virtual std::string WithPlace(const std::string& place, const std::string& rest) const = 0;
    virtual std::string NoData(const std::string& place) const = 0;
    virtual const char* And() const = 0;
};

const SpokenPhrases& SpokenPhrasesOf(SpokenLanguage language);

const SpokenPhrases& EnglishPhrases();
const SpokenPhrases& SpanishPhrases();
const SpokenPhrases& CatalanPhrases();
const SpokenPhrases& BasquePhrases();
const SpokenPhrases& GalicianPhrases();

// "a, b and c" with the language's "and".
std::string JoinSpoken(const std::vector<std::string>& parts, const char* conjunction);

// The first letter in capitals, when it is an ASCII letter; number and
// direction words all begin with one, and a place is left as written.
std::string CapitalisedFirst(std::string text);

// The text begins with a vowel sound's letter (a, e, i, o, u, accented or
// not, or h), for Catalan elision and English "an".
bool BeginsWithVowel(const std::string& text);
