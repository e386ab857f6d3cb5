/*
 * Parses the texts of a station's values into numbers and known directions. ReadWeather fills one
 * reading field by field, each on its own, so one unreadable value leaves the others intact. The
 * number readers write their result only on success and accept no surrounding spaces; place and
 * direction are trimmed first.
 */
#include "weather/export/spoken/WeatherReading.h"

namespace {

// Six digits keep the running total far below the limit of a 32-bit int, so neither number reader
// needs an overflow check.
constexpr int kMaxDigits = 6;

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

struct DirectionName {
    const char* name;
    WindDirection direction;
};

const DirectionName kDirections[] = {
    { "N", WindDirection::North },
    { "NORTE", WindDirection::North },
    { "NE", WindDirection::NorthEast },
    { "NORDESTE", WindDirection::NorthEast },
    { "NORESTE", WindDirection::NorthEast },
    { "E", WindDirection::East },
    { "ESTE", WindDirection::East },
    { "SE", WindDirection::SouthEast },
    { "SUDESTE", WindDirection::SouthEast },
    { "SURESTE", WindDirection::SouthEast },
    { "S", WindDirection::South },
    { "SUR", WindDirection::South },
    { "SO", WindDirection::SouthWest },
    { "SW", WindDirection::SouthWest },
    { "SUDOESTE", WindDirection::SouthWest },
    { "SUROESTE", WindDirection::SouthWest },
    { "O", WindDirection::West },
    { "W", WindDirection::West },
    { "OESTE", WindDirection::West },
    { "NO", WindDirection::NorthWest },
    { "NW", WindDirection::NorthWest },
    { "NOROESTE", WindDirection::NorthWest },
    { "VARIABLE", WindDirection::Variable },
    { "VRB", WindDirection::Variable },
};

bool IsUnknown(const wxString& value)
{
    // Only the place needs this test: "N/A" in a number field already fails at its first
    // character.
    const wxString trimmed = wxString(value).Strip(wxString::both);
    return trimmed.empty() || trimmed == "N/A";
}

std::optional<WindReading> ReadWind(const OutputValues& values)
{
    WindReading wind;
    int speed = 0;
    if (ReadRoundedAmount(values.wind, speed)) {
        wind.speed = speed;
        // Calm goes by the rounded speed: "0,4" becomes 0 and is calm, "0,5" becomes 1 and is not.
        wind.calm = speed == 0;
    }
    const wxString direction = wxString(values.windDirection).Strip(wxString::both).Upper();
    // The word wins over a speed above zero, which stays stored beside it.
    if (direction == "CALMA")
        wind.calm = true;
    wind.direction = ReadWindDirection(direction);
    if (!wind.calm && !wind.speed && wind.direction == WindDirection::None)
        return std::nullopt;
    return wind;
}

} // namespace

WindDirection ReadWindDirection(const wxString& words)
{
    const wxString direction = wxString(words).Strip(wxString::both).Upper();
    for (const DirectionName& known : kDirections)
        if (direction == known.name)
            return known.direction;
    return WindDirection::None;
}

bool ReadWholeNumber(const wxString& text, int& value)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    // Refuses an empty text, a lone sign and more than six digits; leading zeros count as digits.
    if (i == text.length() || text.length() - i > kMaxDigits)
        return false;
    int number = 0;
    for (; i < text.length(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        number = number * 10 + static_cast<int>(text[i].GetValue() - '0');
    }
    value = negative ? -number : number;
    return true;
}

bool ReadRoundedAmount(const wxString& text, int& value)
{
    std::size_t i = 0;
    int number = 0;
    for (; i < text.length() && IsDigit(text[i]); ++i) {
        if (i == kMaxDigits)
            return false;
        number = number * 10 + static_cast<int>(text[i].GetValue() - '0');
    }
    if (i == 0)
        return false;
    if (i < text.length() && (text[i] == '.' || text[i] == ',')) {
        const std::size_t first = i + 1;
        if (first == text.length())
            return false;
        for (std::size_t k = first; k < text.length(); ++k)
            if (!IsDigit(text[k]))
                return false;
        // The first fraction digit alone decides: "7,49" gives 7 and "7,5" gives 8. The loop above
        // has checked that the rest are digits, so "7,5x" fails.
        if (text[first] >= '5')
            ++number;
        i = text.length();
    }
    // Text left after the whole digits, such as the unit in "12 km", makes the reading fail.
    if (i != text.length())
        return false;
    value = number;
    return true;
}

WeatherReading ReadWeather(const OutputValues& values)
{
    WeatherReading reading;
    if (!IsUnknown(values.location))
        reading.place = wxString(values.location).Strip(wxString::both).utf8_string();
    // One variable serves both readers: a failed read leaves it alone, and it is copied only after
    // a success.
    int number = 0;
    if (ReadWholeNumber(values.temperature, number))
        reading.temperature = number;
    if (ReadRoundedAmount(values.humidity, number))
        reading.humidity = number;
    reading.wind = ReadWind(values);
    return reading;
}
