// OpenData's two answers as the readers take them: any bytes, read as an
// envelope and as a list of records. No crash, no undefined behaviour, and
// whatever a record holds, only values the Earth's weather gives, from no
// later than ten minutes ahead of the clock, come out.
#include "FuzzSupport.h"

#include "weather/source/OpenDataParser.h"
#include "weather/source/WeatherLimits.h"

#include <wx/string.h>

#include <optional>

namespace {

// 15 December 2026, 11:00 UTC.
constexpr std::time_t kNow = 1797332400;

std::optional<double> Number(const wxString& text)
{
    double value = 0;
    return text.ToCDouble(&value) ? std::optional<double>(value) : std::nullopt;
}

void CheckWithin(const wxString& text, Quantity quantity, const char* what)
{
    if (text.empty() || text == "N/A")
        return;
    const auto value = Number(text);
    FuzzCheck(value && IsEarthly(quantity, *value), what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSetUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const OpenDataEnvelope envelope = ParseOpenDataEnvelope(bytes);
    if (envelope.outcome == EnvelopeOutcome::Ok)
        FuzzCheck(envelope.status == 200 && !envelope.dataUrl.empty(),
            "an envelope is taken only with estado 200 and an address");

    // The peninsula's clock and the Canaries'.
    for (const char* region : { "mad", "coo" }) {
        const OpenDataReading reading = ParseOpenDataRecords(bytes, region, kNow);
        if (reading.outcome != DataOutcome::Ok)
            continue;
        const Observation& observation = reading.observation;
        FuzzCheck(observation.stationFound, "a record taken finds the station");
        FuzzCheck(!IsFromTheFuture(reading.time, kNow), "no record from the future is taken");
        CheckWithin(observation.temperatureDecimals, Quantity::Temperature,
            "the temperature is one the weather gives");
        CheckWithin(
            observation.humidity, Quantity::Humidity, "the humidity is one the weather gives");
        CheckWithin(observation.wind, Quantity::Wind, "the wind is one the weather gives");
        CheckWithin(observation.gust, Quantity::Wind, "the gust is one the weather gives");
        CheckWithin(
            observation.pressure, Quantity::Pressure, "the pressure is one the weather gives");
        CheckWithin(observation.observedMax, Quantity::Temperature, "the day's high is earthly");
        CheckWithin(observation.observedMin, Quantity::Temperature, "the day's low is earthly");
        if (!observation.temperature.empty()) {
            const auto whole = Number(observation.temperature);
            FuzzCheck(whole && *whole >= -60 && *whole <= 60, "the whole degrees are earthly");
        }
        for (const wxString& refused : reading.refused)
            FuzzCheck(refused.Contains("="), "a refused value is named with its reading");
    }
    return 0;
}
