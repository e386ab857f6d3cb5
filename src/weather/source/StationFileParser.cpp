#include "weather/source/StationFileParser.h"

#include "weather/source/ObservationParser.h"
#include "weather/source/AgencyCsv.h"

#include <vector>

namespace {

const wxString kHeaderStart = "\"Fecha y hora oficial\"";
const wxUniChar kByteOrderMark = 0xFEFF;
const size_t kFields = 10;

enum Field : size_t {
    kHour = 0,
    kTemperature = 1,
    kWind = 2,
    kWindDirection = 3,
    kHumidity = 9,
};

// A byte-order mark before the file's first characters is not part of them.
wxString WithoutByteOrderMark(const wxString& line)
{
    return !line.empty() && line[0] == kByteOrderMark ? line.substr(1) : line;
}

} // namespace

StationFileParser::StationFileParser(Observation& target)
    : m_target(target)
{
}

bool StationFileParser::Feed(const wxString& rawLine)
{
    if (m_done)
        return false;
    const wxString line = WithoutByteOrderMark(rawLine);
    if (m_firstLine) {
        m_firstLine = false;
        TakeName(line);
    }
    if (IsUpdateLine(line)) {
        m_target.observationTime = UpdateTimeOf(line);
        return true;
    }
    if (!m_sawHeader) {
        if (line.StartsWith(kHeaderStart)) {
            m_sawHeader = true;
            m_target.stationFound = true;
            if (!m_name.empty()) {
                m_target.location = m_name;
                m_target.observationPoint = m_name;
            }
        } else {
            m_sawMarkup = m_sawMarkup || IsMarkupLine(line);
        }
        return true;
    }
    TakeRow(line);
    return !m_done;
}

void StationFileParser::TakeName(const wxString& line)
{
    // Only a quoted line names the station; a page's first line does not.
    if (!line.StartsWith("\""))
        return;
    m_name = line;
    m_name.Replace("\"", wxString());
}

void StationFileParser::TakeRow(const wxString& line)
{
    // An hour without data keeps its date, its other fields are empty, and
    // a row cut short lacks its last fields: both are passed over for an
    // older one.
    const std::vector<wxString> fields = SplitAgencyFields(line);
    if (fields.size() < kFields)
        return;
    const wxString decimals = fields[kTemperature];
    const wxString whole = WholeDegrees(decimals);
    if (whole.empty())
        return;
    m_target.temperatureDecimals = decimals;
    m_target.temperature = whole;
    m_target.humidity = fields[kHumidity];
    m_target.wind = fields[kWind];
    m_target.windDirection = fields[kWindDirection];
    m_target.observationHour = wxString(fields[kHour]).Trim(true).Trim(false);
    m_done = true;
}
