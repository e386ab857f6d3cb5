// What the region and station files' readers keep of a row: decimal
// numbers within what the Earth's weather gives.
#include "weather/source/WeatherLimits.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills the five fields the limits apply to, plus a marker in the rounded temperature; the rest of
// the observation keeps its defaults.
Observation Row(const char* temperature, const char* humidity, const char* wind, const char* gust,
    const char* pressure)
{
    Observation observation;
    observation.temperatureDecimals = temperature;
    observation.temperature = "x"; // only its clearing matters here
    observation.humidity = humidity;
    observation.wind = wind;
    observation.gust = gust;
    observation.pressure = pressure;
    return observation;
}

TEST(WeatherLimits, ReadingsBeyondTheWeatherOrNotDecimalReadAsMissing)
{
    // The limits themselves are accepted: -60 and 60.0 for temperature, 0 and 100.0 for humidity,
    // 0 and 500 for wind, 500 and 1100 for pressure. One tenth further, as in -60.1 or 100.1, is
    // refused. The comparison is made at a tenth, so 1100.04 counts as 1100.0 and stays, with its
    // text unchanged.
    const struct {
        const char* temperature;
        const char* humidity;
        const char* wind;
        const char* gust;
        const char* pressure;
        // What stays, in the same order, and what was refused.
        std::vector<wxString> kept;
        // Each refusal is given as name=value with the original text, in field order. A refused
        // temperature, humidity or wind becomes N/A, while a refused gust or pressure becomes
        // empty.
        std::vector<wxString> refused;
    } cases[] = {
        { "21.4", "62", "15", "24", "1015.2", { "21.4", "62", "15", "24", "1015.2" }, {} },
        { "-60", "0", "0", "500", "500", { "-60", "0", "0", "500", "500" }, {} },
        { "60.0", "100.0", "500.0", "", "1100", { "60.0", "100.0", "500.0", "", "1100" }, {} },
        // Written to a tenth, -0.01 is 0.0.
        { "21.4", "-0.01", "15", "", "", { "21.4", "-0.01", "15", "", "" }, {} },
        { "999", "1000000000000", "15", "", "", { "N/A", "N/A", "15", "", "" },
            { "temperature=999", "humidity=1000000000000" } },
        { "-60.1", "100.1", "500.1", "501", "499.9", { "N/A", "N/A", "N/A", "", "" },
            { "temperature=-60.1", "humidity=100.1", "wind=500.1", "gust=501", "pressure=499.9" } },
        { "0x10", "1e3", "1e11", "inf", "nan", { "N/A", "N/A", "N/A", "", "" },
            { "temperature=0x10", "humidity=1e3", "wind=1e11", "gust=inf", "pressure=nan" } },
        { "12.3 C", "62", "-3", "", "1100.04", { "N/A", "62", "N/A", "", "1100.04" },
            { "temperature=12.3 C", "wind=-3" } },
        // Empty fields stay: the agency leaves an unknown one empty.
        { "8.1", "", "", "", "", { "8.1", "", "", "", "" }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.temperature + std::string(" ") + c.humidity);
        Observation observation = Row(c.temperature, c.humidity, c.wind, c.gust, c.pressure);
        // The call changes the observation in place, so the fields may be collected only after it.
        EXPECT_EQ(c.refused, RefuseUnearthlyReadings(observation));
        const std::vector<wxString> kept = { observation.temperatureDecimals, observation.humidity,
            observation.wind, observation.gust, observation.pressure };
        EXPECT_EQ(c.kept, kept);
        // The rounded temperature goes with the decimal one: refused 999 leaves it empty, accepted
        // 21.4 leaves the marker alone.
        EXPECT_EQ(c.kept[0] == "N/A" ? wxString() : wxString("x"), observation.temperature);
    }
}

TEST(WeatherLimits, DecimalTextOnly)
{
    // One optional sign, at most one full stop and at least one digit on either side of it are
    // enough, so "7." and ".5" both pass.
    for (const char* text : { "0", "-12.5", "+3", "7.", ".5", "007.50" })
        EXPECT_TRUE(IsDecimalText(text)) << text;
    // The whole text must match: surrounding spaces, exponents, hexadecimal and a decimal comma
    // are refused, even where a C number parser would read part or all of them.
    for (const char* text :
        { "", "-", "+", ".", "1e3", "0x10", " 12", "12 ", "1.2.3", "inf", "nan", "1,5", "--1" })
        EXPECT_FALSE(IsDecimalText(text)) << text;
}

TEST(WeatherLimits, TenMinutesAheadIsTheFuture)
{
    // The margin is 600 seconds, itself included: a row stamped exactly ten minutes ahead still
    // counts, and one second more makes it the future.
    const std::time_t now = 1797332400;
    EXPECT_FALSE(IsFromTheFuture(now - 3600, now));
    EXPECT_FALSE(IsFromTheFuture(now + 600, now));
    EXPECT_TRUE(IsFromTheFuture(now + 601, now));
    EXPECT_TRUE(IsFromTheFuture(253402214400, now)); // 9999-12-31
}

} // namespace
