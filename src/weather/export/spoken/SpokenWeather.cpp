/*
 * Turns a station's values into spoken phrases: ReadWeather parses them into one reading, and the
 * language's phrase object words each value that was read; the sentence is built even when nothing
 * was.
 */
#include "weather/export/spoken/SpokenWeather.h"

#include "weather/export/spoken/SpokenPhrases.h"
#include "weather/export/spoken/WeatherReading.h"

SpokenWeather SpeakWeather(const OutputValues& values, SpokenLanguage language)
{
    const SpokenPhrases& phrases = SpokenPhrasesOf(language);
    const WeatherReading reading = ReadWeather(values);
    SpokenWeather spoken;
    if (reading.temperature)
        spoken.temperature = phrases.Temperature(*reading.temperature);
    if (reading.humidity)
        spoken.humidity = phrases.Humidity(*reading.humidity);
    if (reading.wind)
        spoken.wind = phrases.Wind(*reading.wind);
    spoken.sentence = phrases.Sentence(reading);
    return spoken;
}
