#include "weather/source/ObservationParser.h"

#include "weather/source/AgencyCsv.h"

#include <climits>
#include <string>
#include <vector>

namespace {

const wxString kObservationHourPrefix = "Fecha y hora:";
const size_t kMinimumFields = 11;

enum Field : size_t {
    kTemperature = 2,
    kWind = 3,
    kWindDirection = 4,
    kGust = 5,
    kGustDirection = 6,
    kPrecipitation = 7,
    kPressure = 8,
    kPressureTrend = 9,
    kHumidity = 10,
};

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The leading decimal number of a text, as digits and the place of the
// decimal point among them, without ever going through a double.
struct DecimalText {
    bool negative = false;
    std::string digits; // integer and fraction digits, leading zeros dropped
    long long point = 0; // how many of the digits stand before the point
};

// Reads [+-]digits[separator digits][(e|E)[+-]digits] from the start of the
// text; false when it does not begin with a number.
bool ReadDecimal(const wxString& text, const wxString& separator, DecimalText& number)
{
    size_t i = 0;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) {
        number.negative = text[i] == '-';
        ++i;
    }
    bool anyDigit = false;
    for (; i < text.length() && IsDigit(text[i]); ++i) {
        anyDigit = true;
        if (!number.digits.empty() || text[i] != '0') {
            number.digits += static_cast<char>(text[i].GetValue());
            ++number.point;
        }
    }
    if (!separator.empty() && text.compare(i, separator.length(), separator) == 0) {
        size_t j = i + separator.length();
        for (; j < text.length() && IsDigit(text[j]); ++j) {
            anyDigit = true;
            if (!number.digits.empty() || text[j] != '0')
                number.digits += static_cast<char>(text[j].GetValue());
            else
                --number.point; // 0.05: a leading zero after the point
        }
        i = j;
    }
    if (!anyDigit)
        return false;
    // An exponent counts only with at least one digit, as strtod reads it.
    if (i < text.length() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.length() && (text[j] == '-' || text[j] == '+')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        long long exponent = 0;
        bool exponentDigit = false;
        for (; j < text.length() && IsDigit(text[j]); ++j) {
            exponentDigit = true;
            if (exponent < 100000) // beyond any int either way
                exponent = exponent * 10 + (text[j] - '0');
        }
        if (exponentDigit)
            number.point += negativeExponent ? -exponent : exponent;
    }
    return true;
}

// Nearest whole number, a half going upward (towards plus infinity): 12.5
// gives 13, -2.5 gives -2. Done on the digits, so 0.49999999999999994 stays
// below the half. False when the result does not fit an int.
bool RoundHalfUp(const DecimalText& number, int& result)
{
    if (number.digits.empty()) {
        result = 0;
        return true;
    }
    if (number.point > 10)
        return false; // at least 10^10
    const auto size = static_cast<long long>(number.digits.size());
    long long whole = 0;
    for (long long k = 0; k < number.point; ++k)
        whole = whole * 10 + (k < size ? number.digits[k] - '0' : 0);
    // The fraction against one half. Its first digit decides, then whether
    // any later one is not zero. With the point past the last digit there is
    // no fraction; with the point before the digits (0.05) the first is 0.
    int comparison = -1;
    if (number.point >= 0 && number.point < size) {
        const char first = number.digits[number.point];
        const bool restNonZero
            = number.digits.find_first_not_of('0', number.point + 1) != std::string::npos;
        if (first > '5' || (first == '5' && restNonZero))
            comparison = 1;
        else if (first == '5')
            comparison = 0;
    }
    long long rounded;
    if (!number.negative)
        rounded = comparison >= 0 ? whole + 1 : whole;
    else
        rounded = -(comparison > 0 ? whole + 1 : whole);
    if (rounded < INT_MIN || rounded > INT_MAX)
        return false;
    result = static_cast<int>(rounded);
    return true;
}

} // namespace

ObservationParser::ObservationParser(Observation& target, const wxString& station)
    : m_target(target)
    , m_station(station)
{
}

bool ObservationParser::Feed(const wxString& line)
{
    if (m_done)
        return false;
    if (IsUpdateLine(line)) {
        TakeUpdateTime(line);
        return true;
    }
    if (line.StartsWith(kObservationHourPrefix)) {
        m_target.observationHour
            = line.substr(kObservationHourPrefix.length()).Strip(wxString::both);
        return true;
    }
    // What kind of body this is shows before the stations' rows.
    if (!m_sawHeader) {
        m_sawHeader = IsRegionFileHeader(line);
        m_sawMarkup = m_sawMarkup || IsMarkupLine(line);
    }
    if (line.length() <= 2)
        return true;
    const wxString name = FirstField(line);
    if (name != m_station)
        return true;
    TakeStationRow(line, name);
    m_done = true;
    return false;
}

void ObservationParser::TakeUpdateTime(const wxString& line)
{
    m_target.observationTime = UpdateTimeOf(line);
}

void ObservationParser::TakeStationRow(const wxString& line, const wxString& name)
{
    m_target.location = name;
    m_target.observationPoint = name;
    m_target.stationFound = true;

    // Empty fields at the end do not count towards the eleven, except in a
    // row whose temperature is a number: an empty humidity must not throw
    // that away.
    const std::vector<wxString> fields = SplitAgencyFields(line, true);
    if (fields.size() < kMinimumFields)
        return;
    if (SplitAgencyFields(line).size() < kMinimumFields
        && WholeDegrees(fields[kTemperature]).empty())
        return;

    m_target.temperatureDecimals = fields[kTemperature];
    m_target.temperature = WholeDegrees(m_target.temperatureDecimals);
    m_target.humidity = fields[kHumidity];
    m_target.wind = fields[kWind];
    m_target.windDirection = fields[kWindDirection];
    m_target.gust = fields[kGust];
    m_target.gustDirection = fields[kGustDirection];
    m_target.precipitation = fields[kPrecipitation];
    m_target.pressure = fields[kPressure];
    m_target.pressureTrend = fields[kPressureTrend];
}

wxString WholeDegrees(const wxString& temperature)
{
    DecimalText number;
    int rounded = 0;
    if (!ReadDecimal(temperature, ".", number) || !RoundHalfUp(number, rounded))
        return wxString();
    return wxString::Format("%d", rounded);
}
