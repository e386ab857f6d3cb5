#include "weather/source/OpenDataParser.h"

#include "app/text/DecimalSeparator.h"
#include "weather/source/ObservationParser.h"
#include "weather/source/AgencyTime.h"
#include "weather/source/DayExtremes.h"
#include "weather/source/WeatherLimits.h"

#include <nlohmann/json.hpp>

#include <wx/strconv.h>

#include <cmath>
#include <optional>
#include <string>

using nlohmann::json;

namespace {

const wxString kMissing = "N/A";
const int kStatusOk = 200;
// Beyond this no value is a weather reading, and tenths still fit a long long.
const double kLargestValue = 1e12;

const char* const kCompassPoints[8]
    = { "Norte", "Nordeste", "Este", "Sudeste", "Sur", "Sudoeste", "Oeste", "Noroeste" };

bool IsBlank(const std::string& body)
{
    return body.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The body read as JSON, or a discarded value when it is not JSON.
json ReadJson(const std::string& body)
{
    return json::parse(OpenDataBodyAsUtf8(body), nullptr, false);
}

wxString TextOf(const json& value)
{
    return value.is_string() ? wxString::FromUTF8(value.get_ref<const std::string&>()) : wxString();
}

const json* Member(const json& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// A number, or a text that holds a decimal one in the C locale's form.
std::optional<double> NumberOf(const json& object, const char* name)
{
    const json* value = Member(object, name);
    if (!value)
        return std::nullopt;
    double number;
    if (value->is_number())
        number = value->get<double>();
    else if (!value->is_string() || !IsDecimalText(value->get_ref<const std::string&>()))
        return std::nullopt;
    else if (const auto parsed = ParseAgencyNumber(TextOf(*value)))
        number = *parsed;
    else
        return std::nullopt;
    if (!std::isfinite(number) || std::fabs(number) > kLargestValue)
        return std::nullopt;
    return number;
}

// What the Earth's weather can give: the record's wind and gust are in m/s.
struct Reading {
    const char* name;
    Quantity quantity;
    double toUnit; // the factor from the record's unit
};
const Reading kReadings[] = {
    { "ta", Quantity::Temperature, 1 },
    { "hr", Quantity::Humidity, 1 },
    { "vv", Quantity::Wind, 3.6 },
    { "vmax", Quantity::Wind, 3.6 },
    { "pres", Quantity::Pressure, 1 },
};

// A reading within what the Earth gives, or none; one outside is named in
// `refused`.
std::optional<double> ReadingOf(
    const json& object, const char* name, std::vector<wxString>* refused = nullptr)
{
    const auto number = NumberOf(object, name);
    if (!number)
        return std::nullopt;
    for (const Reading& reading : kReadings) {
        if (std::string(reading.name) != name
            || IsEarthly(reading.quantity, *number * reading.toUnit))
            continue;
        if (refused)
            refused->push_back(
                wxString::FromUTF8(name) + "=" + wxString::FromUTF8(object[name].dump()));
        return std::nullopt;
    }
    return number;
}

// The agency's status as an int, whatever number the envelope holds; a
// value no int holds is no status the program knows (0).
int StatusOf(double status)
{
    return status >= -1e9 && status <= 1e9 ? static_cast<int>(status) : 0;
}

// Nearest whole number, a half going upward, as the region file's
// temperatures are rounded. Done on floor and remainder, which are exact,
// rather than by adding 0.5.
long long RoundHalfUp(double value)
{
    const double whole = std::floor(value);
    return static_cast<long long>(whole) + (value - whole >= 0.5 ? 1 : 0);
}

// "12.3", "-0.1", "0.0": one decimal, a full stop, never "-0.0". Built from
// the digits, as printf would use the locale's separator.
wxString OneDecimal(double value)
{
    const long long tenths = RoundHalfUp(value * 10);
    const long long size = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(size / 10) + "." + std::to_string(size % 10);
}

// The compass point whose 45-degree sector, centred on it, holds the
// direction; a direction on a border goes to the next point clockwise.
wxString CompassPoint(double degrees)
{
    const long long sector = static_cast<long long>(std::floor((degrees + 22.5) / 45.0));
    return kCompassPoints[sector % 8];
}

void TakeRecord(const json& record, const wxString& regionCode, std::time_t time, Observation& obs,
    std::vector<wxString>& refused)
{
    obs.stationFound = true;
    const wxString place = Member(record, "ubi") ? TextOf(record["ubi"]) : wxString();
    if (!place.empty()) {
        obs.location = place;
        obs.observationPoint = place;
    }

    const OfficialTime official = UtcToOfficial(time, regionCode);
    obs.observationTime = FormatOfficialLongDate(official);
    obs.observationHour = FormatOfficialHour(official);

    if (const auto ta = ReadingOf(record, "ta", &refused)) {
        obs.temperatureDecimals = OneDecimal(*ta);
        obs.temperature = WholeDegrees(obs.temperatureDecimals);
    }
    if (const auto hr = ReadingOf(record, "hr", &refused))
        obs.humidity = OneDecimal(*hr);

    const auto vv = ReadingOf(record, "vv", &refused); // m/s
    const auto dv = NumberOf(record, "dv"); // degrees from north, clockwise
    if (vv && *vv >= 0)
        obs.wind = std::to_string(RoundHalfUp(*vv * 3.6));
    if (vv && *vv == 0)
        obs.windDirection = "Calma";
    else if (dv && *dv >= 0 && *dv <= 360)
        obs.windDirection = CompassPoint(*dv);

    // The gust as the wind: whole km/h, and a compass point. OpenData gives
    // no pressure trend.
    const auto vmax = ReadingOf(record, "vmax", &refused); // m/s
    const auto dmax = NumberOf(record, "dmax");
    if (vmax && *vmax >= 0)
        obs.gust = std::to_string(RoundHalfUp(*vmax * 3.6));
    if (vmax && *vmax > 0 && dmax && *dmax >= 0 && *dmax <= 360)
        obs.gustDirection = CompassPoint(*dmax);
    if (const auto prec = NumberOf(record, "prec"); prec && *prec >= 0)
        obs.precipitation = OneDecimal(*prec);
    if (const auto pres = ReadingOf(record, "pres", &refused); pres && *pres > 0)
        obs.pressure = OneDecimal(*pres);
}

bool SameDate(const OfficialTime& a, const OfficialTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The records of the newest record's official date that have a temperature.
void TakeDay(const json& records, const wxString& regionCode, std::time_t newest, Observation& obs)
{
    const OfficialTime day = UtcToOfficial(newest, regionCode);
    DayExtremes extremes;
    for (const json& record : records) {
        if (!record.is_object() || !Member(record, "fint"))
            continue;
        const auto time = ParseOpenDataTime(TextOf(record["fint"]));
        const auto ta = ReadingOf(record, "ta");
        if (!time || !ta || *time > newest) // later than the newest: from the future
            continue;
        const OfficialTime official = UtcToOfficial(*time, regionCode);
        if (SameDate(official, day))
            extremes.Add(wxString::Format("%02d:%02d", official.hour, official.minute), *ta);
    }
    extremes.WriteTo(obs);
}

} // namespace

std::string OpenDataBodyAsUtf8(const std::string& body)
{
    if (body.empty() || !wxString::FromUTF8(body.data(), body.size()).empty())
        return body;
    wxCSConv iso885915("ISO-8859-15");
    wxString text(body.data(),
        iso885915.IsOk() ? static_cast<const wxMBConv&>(iso885915)
                         : static_cast<const wxMBConv&>(wxConvISO8859_1),
        body.size());
    return text.utf8_string();
}

OpenDataEnvelope ParseOpenDataEnvelope(const std::string& body)
{
    OpenDataEnvelope envelope;
    if (IsBlank(body)) {
        envelope.outcome = EnvelopeOutcome::EmptyBody;
        return envelope;
    }
    const json document = ReadJson(body);
    if (document.is_discarded()) {
        envelope.outcome = EnvelopeOutcome::InvalidJson;
        return envelope;
    }
    if (!document.is_object()) {
        envelope.outcome = EnvelopeOutcome::NotAnEnvelope;
        return envelope;
    }
    if (const auto status = NumberOf(document, "estado"))
        envelope.status = StatusOf(*status);
    if (const json* description = Member(document, "descripcion"))
        envelope.description = TextOf(*description);
    if (const json* data = Member(document, "datos"); data && data->is_string())
        envelope.dataUrl = data->get<std::string>();

    // Without "estado" the address alone decides.
    if (Member(document, "estado") && envelope.status != kStatusOk)
        envelope.outcome = EnvelopeOutcome::AgencyStatus;
    else if (envelope.dataUrl.empty())
        envelope.outcome = EnvelopeOutcome::MissingData;
    else
        envelope.outcome = EnvelopeOutcome::Ok;
    return envelope;
}

OpenDataReading ParseOpenDataRecords(
    const std::string& body, const wxString& regionCode, std::time_t now)
{
    OpenDataReading reading;
    if (IsBlank(body)) {
        reading.outcome = DataOutcome::EmptyBody;
        return reading;
    }
    const json document = ReadJson(body);
    if (document.is_discarded()) {
        reading.outcome = DataOutcome::InvalidJson;
        return reading;
    }
    if (!document.is_array()) {
        reading.outcome = DataOutcome::NotARecordList;
        return reading;
    }
    // The records come in no promised order: the newest hour wins, the first
    // of equals. One from the future (9999-12-31, say) is no reading.
    const json* newest = nullptr;
    for (const json& record : document) {
        if (!record.is_object() || !Member(record, "fint"))
            continue;
        const auto time = ParseOpenDataTime(TextOf(record["fint"]));
        if (time && !IsFromTheFuture(*time, now) && (!newest || *time > reading.time)) {
            newest = &record;
            reading.time = *time;
        }
    }
    if (!newest) {
        reading.outcome = DataOutcome::NoRecords;
        return reading;
    }
    TakeRecord(*newest, regionCode, reading.time, reading.observation, reading.refused);
    TakeDay(document, regionCode, reading.time, reading.observation);
    reading.outcome = DataOutcome::Ok;
    return reading;
}
