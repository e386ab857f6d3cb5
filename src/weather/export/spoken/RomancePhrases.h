#pragma once

#include "weather/export/spoken/NumberWords.h"
#include "weather/export/spoken/SpokenPhrases.h"

// Spanish, Catalan and Galician say a station's readings in the same order
// and shape ("viento del norte a veinte kilómetros por hora"); only the
// words differ, and Catalan's elision, which its class adds.
struct RomanceWords {
    SpokenLanguage language;
    NumberForm percentNumber; // Spanish says "veintiuno por ciento"
    const char* degree; // one
    const char* degrees; // many
    const char* belowZero; // after the number
    const char* percent; // after the number
    const char* calm;
    const char* wind;
    const char* variable;
    const char* const* directions; // indexed by WindDirection
    const char* fromDirection; // before a direction: "del ", "do "
    const char* kilometre; // per hour, one
    const char* kilometres; // per hour, many
    const char* humidityOf; // before a percentage in a sentence
    const char* in; // before the place
    const char* noData;
    const char* of; // before the place, after noData
    const char* conjunction;
};

class RomancePhrases : public SpokenPhrases {
public:
    explicit RomancePhrases(const RomanceWords& words);

    std::string Temperature(int degrees) const override;
    std::string Humidity(int percent) const override;
    std::string Wind(const WindReading& wind) const override;

protected:
    std::string HumidityInSentence(int percent) const override;
    std::string WithPlace(const std::string& place, const std::string& rest) const override;
    std::string NoData(const std::string& place) const override;
    const char* And() const override { return m_words.conjunction; }

    // "del norte": a language that elides before a vowel says it its way.
    virtual std::string FromDirection(const std::string& direction) const;
    virtual std::string OfPlace(const std::string& place) const;

    const RomanceWords& m_words;

private:
    std::string Counted(int number, const char* one, const char* many) const;
};
