/*
 * Picks one station's values out of the CSV, one line at a time. Feed recognises the two time
 * lines by their prefixes and compares the first field of other lines with the station's name. The
 * matching row is split into fields, stored, and ends the reading, so times are taken only from
 * lines before it.
 */
#include "weather/ObservationParser.h"

#include "weather/DecimalSeparator.h"

#include <wx/arrstr.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

const wxString kUpdatePrefix = "Actualizado:";
const wxString kObservationHourPrefix = "Fecha y hora:";
const wxString kOfficialTime = " hora oficial";
// One more than kHumidity, the highest index read, so a row that passes this check can be indexed
// safely.
const size_t kMinimumFields = 11;

enum Field : size_t {
    kTemperature = 2,
    kWind = 3,
    kWindDirection = 4,
    kHumidity = 10,
};

// Splits at every '|'; fields between separators count even when empty, but
// empty fields at the end of the line do not.
wxArrayString SplitFields(const wxString& joined)
{
    // The '\0' turns off wxSplit's escape character; a backslash before a separator would
    // otherwise join two fields.
    wxArrayString fields = wxSplit(joined, '|', '\0');
    while (!fields.empty() && fields.back().empty())
        fields.pop_back();
    return fields;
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
    if (line.StartsWith(kUpdatePrefix)) {
        TakeUpdateTime(line);
        return true;
    }
    if (line.StartsWith(kObservationHourPrefix)) {
        m_target.observationHour = line.substr(kObservationHourPrefix.length()).Strip(wxString::both);
        return true;
    }
    // This also keeps the length arithmetic below from wrapping round on an empty line.
    if (line.length() <= 2)
        return true;
    // The first field runs from the second character to the next double quote.
    const size_t quote = line.find('"', 1);
    // For "Lugo","x" the closing quote is at 5, which gives a length of 4.
    const size_t nameLength = (quote == wxString::npos ? line.length() : quote) - 1;
    if (nameLength != m_station.length() || line.compare(1, nameLength, m_station) != 0)
        return true;
    TakeStationRow(line, line.substr(1, nameLength));
    m_done = true;
    return false;
}

void ObservationParser::TakeUpdateTime(const wxString& line)
{
    // "Actualizado: 13:00 hora oficial" becomes "13:00"; without a space the time is empty.
    const size_t space = line.find(' ');
    wxString time = space == wxString::npos ? wxString() : line.substr(space + 1);
    time.Replace(kOfficialTime, wxString());
    m_target.observationTime = time;
}

void ObservationParser::TakeStationRow(const wxString& line, const wxString& name)
{
    m_target.location = name;
    m_target.observationPoint = name;
    // Set before the field count is checked, so a short row counts as found but leaves the values
    // untouched.
    m_target.stationFound = true;

    wxString joined = line;
    // The separators go first, since they are recognised by their quotes: "a","1,5" becomes a|1,5
    // and the inner comma survives.
    joined.Replace("\",\"", "|");
    joined.Replace("\"", wxString());
    const wxArrayString fields = SplitFields(joined);
    if (fields.size() < kMinimumFields)
        return;

    // WholeDegrees expects the current locale's separator, so this step precedes it.
    m_target.temperatureDecimals = LocaliseDecimalSeparator(fields[kTemperature]);
    m_target.temperature = WholeDegrees(m_target.temperatureDecimals);
    m_target.humidity = fields[kHumidity];
    m_target.wind = fields[kWind];
    m_target.windDirection = fields[kWindDirection];
}

wxString WholeDegrees(const wxString& localisedTemperature)
{
    // Read the number as the current numeric locale writes it: its separator
    // becomes a full stop for a locale-independent conversion, and reading
    // ends at the first character that cannot belong to the number.
    const wxString separator = CurrentDecimalSeparator();
    std::string number;
    for (size_t i = 0; i < localisedTemperature.length();) {
        if (localisedTemperature.compare(i, separator.length(), separator) == 0) {
            number += '.';
            i += separator.length();
            continue;
        }
        const wxUniChar c = localisedTemperature[i];
        const bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!numeric)
            break;
        number += static_cast<char>(c.GetValue());
        ++i;
    }

    const char* first = number.data();
    const char* last = first + number.size();
    // "+-5" keeps its plus and so fails to convert, instead of passing as -5.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first; // from_chars takes no plus sign
    double value = 0;
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec != std::errc() || !std::isfinite(value))
        return wxString();
    // Halves round upwards: 21.5 gives 22, and -2.5 gives -2.
    const double rounded = std::floor(value + 0.5);
    // Checked before the cast, which is undefined for a value outside int's range.
    if (rounded < INT_MIN || rounded > INT_MAX)
        return wxString();
    return wxString::Format("%d", static_cast<int>(rounded));
}
