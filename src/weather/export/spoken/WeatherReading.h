#pragma once

#include "weather/export/OutputValues.h"

#include <wx/string.h>

#include <optional>
#include <string>

// An optional sign and digits only, as the export file writes the
// whole-degree temperature. "-0" is 0.
bool ReadWholeNumber(const wxString& text, int& value);

// A reading that cannot be below zero (humidity, wind speed): digits with an
// optional fraction after "." or ",", rounded half up to a whole number.
bool ReadRoundedAmount(const wxString& text, int& value);

enum class WindDirection {
    None, // not given, or words we do not know
    North,
    NorthEast,
    East,
    SouthEast,
    South,
    SouthWest,
    West,
    NorthWest,
    Variable,
};

struct WindReading {
    bool calm = false;
    std::optional<int> speed; // km/h
    WindDirection direction = WindDirection::None;
};

// The station's values as numbers and known words; what is unknown is empty.
struct WeatherReading {
    std::string place; // UTF-8; empty when unknown
    std::optional<int> temperature;
    std::optional<int> humidity;
    std::optional<WindReading> wind;

    bool HasMeasurement() const { return temperature || humidity || wind; }
};

// One of the agency's direction words or letters (see below); None for
// "Calma" and for words it does not know.
WindDirection ReadWindDirection(const wxString& words);

// The agency writes directions in Spanish, as letters (N, NE, SO, NO) or
// words (Norte, Sudoeste), and "Calma" for no wind. A speed of zero is calm
// too.
WeatherReading ReadWeather(const OutputValues& values);
