#include "weather/source/StationFileParser.h"

#include "app/text/DecimalSeparator.h"

#include "weather/source/ObservationParser.h"
#include "weather/source/AgencyCsv.h"
#include "weather/source/WeatherLimits.h"

#include <utility>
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
    kGust = 4,
    kGustDirection = 5,
    kPrecipitation = 6,
    kPressure = 7,
    kPressureTrend = 8,
    kHumidity = 9,
};

// A byte-order mark before the file's first characters is not part of them.
wxString WithoutByteOrderMark(const wxString& line)
{
    return !line.empty() && line[0] == kByteOrderMark ? line.substr(1) : line;
}

} // namespace

StationFileParser::StationFileParser(
    Observation& target, std::function<bool(const wxString& hour)> fromTheFuture)
    : m_target(target)
    , m_fromTheFuture(std::move(fromTheFuture))
{
}

bool StationFileParser::Feed(const wxString& rawLine)
{
    if (m_done && m_pastNewestDay)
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
    return !(m_done && m_pastNewestDay);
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
    if (fields.empty())
        return;
    const wxString hour = wxString(fields[kHour]).Trim(true).Trim(false);
    if (m_fromTheFuture && m_fromTheFuture(hour))
        return;
    const wxString decimals = fields.size() > kTemperature ? fields[kTemperature] : wxString();
    const wxString whole = WholeDegrees(decimals);
    TakeDayReading(hour, decimals, whole.empty());
    if (m_done || fields.size() < kFields || whole.empty())
        return;
    m_target.temperatureDecimals = decimals;
    m_target.temperature = whole;
    m_target.humidity = fields[kHumidity];
    m_target.wind = fields[kWind];
    m_target.windDirection = fields[kWindDirection];
    m_target.gust = fields[kGust];
    m_target.gustDirection = fields[kGustDirection];
    m_target.precipitation = fields[kPrecipitation];
    m_target.pressure = fields[kPressure];
    m_target.pressureTrend = fields[kPressureTrend];
    m_target.observationHour = hour;
    m_done = true;
}

void StationFileParser::TakeDayReading(
    const wxString& hour, const wxString& decimals, bool noTemperature)
{
    // "DD/MM/YYYY HH:MM": the rows are newest first, so the day's rows end
    // at the first row of another date.
    const wxString date = hour.BeforeFirst(' ');
    const wxString time = hour.AfterFirst(' ').Left(5);
    if (m_pastNewestDay || date.empty() || time.length() != 5)
        return;
    if (m_newestDate.empty())
        m_newestDate = date;
    if (date != m_newestDate) {
        m_pastNewestDay = true;
        return;
    }
    // A temperature no weather gives is no high nor low.
    const auto degrees = noTemperature || !IsDecimalText(decimals.utf8_string())
        ? std::nullopt
        : ParseAgencyNumber(decimals);
    if (!degrees || !IsEarthly(Quantity::Temperature, *degrees))
        return;
    m_extremes.Add(time, *degrees);
    m_extremes.WriteTo(m_target);
}
