/*
 * Decides whether a reading is believable and blanks those that are not. RefuseUnearthlyReadings
 * passes each field to Judge, which first checks the text's form, then its value against the
 * quantity's range, and records what it refuses. IsFromTheFuture is a separate test on the time of
 * measurement.
 */
#include "weather/source/WeatherLimits.h"

#include "app/text/DecimalSeparator.h"

#include <cmath>
#include <optional>

namespace {

struct Range {
    double lowest;
    double highest;
};

Range RangeOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Temperature:
        return { -60, 60 };
    case Quantity::Humidity:
        return { 0, 100 };
    case Quantity::Wind:
        return { 0, 500 };
    case Quantity::Pressure:
        return { 500, 1100 };
    }
    return { 0, 0 };
}

// A reading of the files' text: kept, or made `missing` and named.
void Judge(wxString& text, Quantity quantity, const char* name, const wxString& missing,
    std::vector<wxString>& refused)
{
    // A field that is already missing is not a refusal and stays out of the log.
    if (text.empty() || text == missing)
        return;
    const std::string bytes = text.utf8_string();
    const std::optional<double> value
        = IsDecimalText(bytes) ? ParseAgencyNumber(text) : std::nullopt;
    if (value && IsEarthly(quantity, *value))
        return;
    // Recorded before the text is overwritten, so the log shows what the agency sent.
    refused.push_back(wxString(name) + "=" + text);
    text = missing;
}

} // namespace

bool IsDecimalText(const std::string& text)
{
    // A sign is skipped only when something follows it: a lone "-" reaches the loop and is refused
    // there. "5." and ".5" pass, "." does not, as it has no digit.
    std::size_t at = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool digits = false;
    bool stop = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !stop)
            stop = true;
        else
            return false;
    }
    return digits;
}

bool IsEarthly(Quantity quantity, double value)
{
    if (!std::isfinite(value))
        return false;
    // A humidity of 100.04 becomes 100.0 and passes; 100.06 becomes 100.1 and is refused.
    const double written = std::round(value * 10) / 10;
    const Range range = RangeOf(quantity);
    return written >= range.lowest && written <= range.highest;
}

bool IsFromTheFuture(std::time_t measured, std::time_t now)
{
    // Exactly 600 seconds ahead is still accepted, 601 is not.
    return measured > now && measured - now > kFutureSlackSeconds;
}

std::vector<wxString> RefuseUnearthlyReadings(Observation& observation)
{
    std::vector<wxString> refused;
    const wxString missing = Observation().humidity; // "N/A"
    const wxString before = observation.temperatureDecimals;
    Judge(observation.temperatureDecimals, Quantity::Temperature, "temperature", missing, refused);
    // The whole-degree temperature goes only when its decimal form was refused just now; one that
    // was "N/A" from the start leaves it alone.
    if (observation.temperatureDecimals != before)
        observation.temperature.clear();
    Judge(observation.humidity, Quantity::Humidity, "humidity", missing, refused);
    Judge(observation.wind, Quantity::Wind, "wind", missing, refused);
    Judge(observation.gust, Quantity::Wind, "gust", wxString(), refused);
    Judge(observation.pressure, Quantity::Pressure, "pressure", wxString(), refused);
    return refused;
}
