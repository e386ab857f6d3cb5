/*
 * These tests check the pure timing decision of whether a tick starts an update, and how long to
 * wait after a failure. Each case builds Settings and an UpdateSchedule::State and passes the
 * current time as an argument, so no clock is read and limits can be tested to the millisecond.
 * One table covers the combinations, and the separate tests add Retry-After and stations known by
 * code alone.
 */
#include "weather/cycle/UpdateSchedule.h"

#include <gtest/gtest.h>

#include <cctype>

#include <optional>

namespace {

using namespace std::chrono;
using UpdateSchedule::Clock;

const Clock::time_point T0 = Clock::time_point(hours(1000)); // an arbitrary start

struct Case {
    const char* name;
    bool autoUpdate;
    int frequency;
    const char* region;
    const char* station;
    bool updating;
    bool checking;
    // An empty value means there has been no update yet; a set one is subtracted from "now" to
    // give the state's time point.
    std::optional<Clock::duration> attemptAgo; // how long before "now" the last update ended
    std::optional<Clock::duration> successAgo; // how long before "now" the last success ended
    bool due;
};

const std::nullopt_t never = std::nullopt;

// Both waits must be over: 30 seconds since the last attempt, and the frequency since the last
// success. With an attempt 31 s ago and a frequency of 5, a success 12 min ago makes the update
// due, but one 2 min ago does not. Frequencies of 0 and -3 still wait the 30 seconds.
const Case kCases[] = {
    // name                        auto freq region station upd   chk   attempt         success due
    { "first tick", true, 5, "mad", "Retiro", false, false, never, never, true },
    { "failed 29.9 s ago", true, 5, "mad", "Retiro", false, false, milliseconds(29999), never,
        false },
    { "failed 30 s ago", true, 5, "mad", "Retiro", false, false, seconds(30), never, true },
    { "success 4:59 ago", true, 5, "mad", "Retiro", false, false, seconds(299), seconds(299),
        false },
    { "success 5:00 ago", true, 5, "mad", "Retiro", false, false, seconds(300), seconds(300),
        true },
    { "failure after old success", true, 5, "mad", "Retiro", false, false, seconds(31), minutes(12),
        true },
    { "failure after fresh success", true, 5, "mad", "Retiro", false, false, seconds(31),
        minutes(2), false },
    { "frequency 0 waits 30 s", true, 0, "mad", "Retiro", false, false, seconds(29), seconds(29),
        false },
    { "frequency 0 after 30 s", true, 0, "mad", "Retiro", false, false, seconds(30), seconds(30),
        true },
    { "frequency -3 after 30 s", true, -3, "mad", "Retiro", false, false, seconds(30), seconds(30),
        true },
    { "automatic updates off", false, 5, "mad", "Retiro", false, false, never, never, false },
    { "no region", true, 5, "", "Retiro", false, false, never, never, false },
    { "no station", true, 5, "mad", "", false, false, never, never, false },
    { "an update is running", true, 5, "mad", "Retiro", true, false, never, never, false },
    { "a check is running", true, 5, "mad", "Retiro", false, true, never, never, false },
};

// Test names and failure messages show the case by its name.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateScheduleTable : public ::testing::TestWithParam<Case> { };

TEST_P(UpdateScheduleTable, DecidesWhetherTheTickStartsAnUpdate)
{
    const Case& c = GetParam();
    Settings settings;
    settings.autoUpdate = c.autoUpdate;
    settings.frequency = c.frequency;
    settings.region = c.region;
    settings.station = c.station;

    UpdateSchedule::State state;
    state.updating = c.updating;
    state.checking = c.checking;
    // An hour after T0 leaves room for the longest "ago" in the table, 12 minutes.
    const Clock::time_point now = T0 + hours(1);
    // For "never" the field keeps its default, which is how the schedule sees that nothing has
    // happened yet.
    if (c.attemptAgo)
        state.lastAttempt = now - *c.attemptAgo;
    if (c.successAgo)
        state.lastSuccess = now - *c.successAgo;

    EXPECT_EQ(c.due, UpdateSchedule::IsDue(settings, state, now)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(, UpdateScheduleTable, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores, so "failed 29.9 s ago" becomes
        // "failed_29_9_s_ago". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace

namespace {

// A server's Retry-After stretches the wait after a failure, within 30 s to
// an hour.
TEST(UpdateSchedule, RetryAfterWithinBounds)
{
    // The delay is held between 30 and 3600 seconds: 5 and -7 become 30, 120 stays, and 86400
    // becomes 3600.
    const struct {
        long long retryAfter;
        long long delay;
    } cases[] = { { 0, 30 }, { 5, 30 }, { 30, 30 }, { 120, 120 }, { 3600, 3600 }, { 86400, 3600 },
        { -7, 30 } };
    for (const auto& c : cases)
        EXPECT_EQ(seconds(c.delay), UpdateSchedule::RetryDelayAfter(c.retryAfter)) << c.retryAfter;

    Settings settings;
    settings.region = "mad";
    settings.station = "Retiro";
    UpdateSchedule::State state;
    // The server's 120 seconds replace the usual 30, so the update becomes due at exactly 120 and
    // not at 119.
    state.retryAfterSeconds = 120;
    state.lastAttempt = T0;
    EXPECT_FALSE(UpdateSchedule::IsDue(settings, state, T0 + seconds(119)));
    EXPECT_TRUE(UpdateSchedule::IsDue(settings, state, T0 + seconds(120)));
}

// A station code alone is enough for the station's own file.
TEST(UpdateSchedule, StationCodeWithoutAStationName)
{
    Settings settings;
    settings.region = "mad";
    // The station name stays empty; together with the region, the code alone makes the first tick
    // due.
    settings.stationId = "3195";
    EXPECT_TRUE(UpdateSchedule::IsDue(settings, UpdateSchedule::State(), T0));
}

} // namespace
