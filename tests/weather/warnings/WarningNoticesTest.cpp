/*
 * Checks when a user is told of a warning, as opposed to when one merely exists. A single
 * WarningNotices goes through a list of rounds, and each expected result depends on what the
 * earlier rounds left in its memory, so the steps cannot be reordered or run alone.
 */
#include "weather/warnings/WarningNotices.h"

#include <gtest/gtest.h>

namespace {

Warning Named(const char* name, WarningLevel level)
{
    Warning warning;
    warning.name = name;
    warning.level = level;
    return warning;
}

// The level is not worked out from the list, so a step must pass a pair that agrees. The
// municipality is filled in because a round without one stands for a station with no warnings set
// up.
StationWarnings Round(WarningLevel level, std::vector<Warning> counted)
{
    StationWarnings warnings;
    warnings.municipality = "14021";
    warnings.level = level;
    warnings.counted = std::move(counted);
    return warnings;
}

std::vector<wxString> Names(const std::vector<Warning>& warnings)
{
    std::vector<wxString> names;
    for (const Warning& warning : warnings)
        names.push_back(warning.name);
    return names;
}

} // namespace

TEST(WarningNotices, OnceWhenAWarningAppearsOrRises)
{
    WarningNotices notices;
    const Warning wind = Named("AFAZ611402VIVA", WarningLevel::Yellow);
    const Warning heat = Named("AFAZ611402ATTA", WarningLevel::Orange);
    const Warning windOrange = Named("AFAZ611402VIVA", WarningLevel::Orange);
    const Warning windYellow = Named("AFAZ611402VIVA", WarningLevel::Yellow);
    // Two empty rounds behave differently. Unknown keeps the memory, so the same warnings are not
    // told again afterwards; None clears it, so heat is told a second time when it returns. Memory
    // is also kept by station: station 2 hears of the wind that station 1 already knows.
    const struct {
        const char* what;
        int station;
        StationWarnings round;
        std::vector<wxString> told;
    } steps[] = {
        { "appears", 1, Round(WarningLevel::Yellow, { wind }), { "AFAZ611402VIVA" } },
        { "the same again", 1, Round(WarningLevel::Yellow, { wind }), {} },
        { "another station's own", 2, Round(WarningLevel::Yellow, { wind }), { "AFAZ611402VIVA" } },
        { "a second appears", 1, Round(WarningLevel::Orange, { wind, heat }),
            { "AFAZ611402ATTA" } },
        { "the level rises", 1, Round(WarningLevel::Orange, { windOrange, heat }),
            { "AFAZ611402VIVA" } },
        { "the level falls: nothing", 1, Round(WarningLevel::Orange, { windYellow, heat }), {} },
        { "not checked: nothing forgotten", 1, Round(WarningLevel::Unknown, {}), {} },
        { "back after the failed check", 1, Round(WarningLevel::Orange, { windYellow, heat }), {} },
        { "gone", 1, Round(WarningLevel::None, {}), {} },
        { "back after it had gone", 1, Round(WarningLevel::Orange, { heat }),
            { "AFAZ611402ATTA" } },
        { "no municipality", 3, StationWarnings(), {} },
    };
    for (const auto& step : steps)
        EXPECT_EQ(step.told, Names(notices.Update(step.station, step.round))) << step.what;
}
