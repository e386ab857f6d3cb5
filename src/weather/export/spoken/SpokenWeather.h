#pragma once

#include "weather/export/OutputValues.h"
#include "weather/export/spoken/SpokenLanguage.h"

#include <string>

// A station's values in words, UTF-8: what {spokenTemperature},
// {spokenHumidity}, {spokenWind} and {spoken} show. A value that is not
// known (or beyond what is spelled out) is empty; the sentence leaves it out.
struct SpokenWeather {
    std::string temperature;
    std::string humidity;
    std::string wind;
    std::string sentence;
};

SpokenWeather SpeakWeather(const OutputValues& values, SpokenLanguage language);
