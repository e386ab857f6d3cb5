/*
 * Puts numbers, units and wind directions together into spoken phrases, with every
 * language-specific word taken from m_words. An empty string means "cannot be said" and is passed
 * upward: Temperature, Humidity and Wind check for it before adding words around it.
 */
#include "weather/export/spoken/RomancePhrases.h"

RomancePhrases::RomancePhrases(const RomanceWords& words)
    : m_words(words)
{
}

std::string RomancePhrases::Counted(int number, const char* one, const char* many) const
{
    // Empty for a number outside 0 to kLargestSpokenNumber; the unit is then left off too.
    const std::string words
        = NumberWords(m_words.language, number, NumberForm::BeforeMasculineNoun);
    return words.empty() ? words : words + " " + (number == 1 ? one : many);
}

std::string RomancePhrases::Temperature(int degrees) const
{
    // The sign is taken off first because NumberWords refuses negative numbers; it returns as the
    // words after the unit.
    const std::string said
        = Counted(degrees < 0 ? -degrees : degrees, m_words.degree, m_words.degrees);
    return degrees < 0 && !said.empty() ? said + " " + m_words.belowZero : said;
}

std::string RomancePhrases::Humidity(int percent) const
{
    const std::string words = NumberWords(m_words.language, percent, m_words.percentNumber);
    return words.empty() ? words : words + " " + m_words.percent;
}

std::string RomancePhrases::Wind(const WindReading& wind) const
{
    if (wind.calm)
        return m_words.calm;
    const std::string speed
        = wind.speed ? Counted(*wind.speed, m_words.kilometre, m_words.kilometres) : "";
    // Variable and None are handled before the table lookup, so only real directions serve as an
    // index. With neither a direction nor a speed there is nothing to say.
    std::string said = m_words.wind;
    if (wind.direction == WindDirection::Variable)
        said += std::string(" ") + m_words.variable;
    else if (wind.direction != WindDirection::None)
        said += " " + FromDirection(m_words.directions[static_cast<int>(wind.direction)]);
    else if (speed.empty())
        return std::string();
    return speed.empty() ? said : said + " a " + speed;
}

std::string RomancePhrases::HumidityInSentence(int percent) const
{
    const std::string said = Humidity(percent);
    // No space is added here, so any space needed must be part of the word in m_words; the same
    // goes for `in`, `of` and `fromDirection`.
    return said.empty() ? said : m_words.humidityOf + said;
}

std::string RomancePhrases::WithPlace(const std::string& place, const std::string& rest) const
{
    return m_words.in + place + ", " + rest;
}

std::string RomancePhrases::NoData(const std::string& place) const
{
    return m_words.noData + (place.empty() ? "" : " " + OfPlace(place));
}

std::string RomancePhrases::FromDirection(const std::string& direction) const
{
    return m_words.fromDirection + direction;
}

std::string RomancePhrases::OfPlace(const std::string& place) const
{
    return m_words.of + place;
}
