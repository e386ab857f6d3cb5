// The municipal forecast file as the reader takes it: any bytes, the
// declared encoding honoured, the result a forecast or a problem, never
// both, and the days' values within what the reader accepts.
#include "FuzzSupport.h"

#include "weather/source/ForecastReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSetUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ForecastRead read = ReadForecast(bytes);
    FuzzCheck(read.forecast.has_value() == read.problem.empty(),
        "a forecast comes without a problem, a problem without a forecast");
    if (!read.forecast)
        return 0;
    FuzzCheck(!read.forecast->days.empty(), "a forecast has days");
    for (const ForecastDay& day : read.forecast->days) {
        for (const std::optional<int>& value :
            { day.maxTemperature, day.minTemperature, day.rainChance })
            FuzzCheck(!value || (*value >= -1000 && *value <= 1000), "values are bounded");
        FuzzCheck(day.skyCode.empty() || !day.skyDescription.empty(),
            "a sky code comes with its description");
    }
    // Picking the days never fails, whatever the dates.
    if (!read.forecast->days.empty())
        PickForecastDays(*read.forecast, read.forecast->days.front().date);
    return 0;
}
