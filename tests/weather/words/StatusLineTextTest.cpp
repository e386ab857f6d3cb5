// The window's status line: the state and the data's age first, then the
// reason, then the station, so that a cut loses the least.
#include "weather/words/StatusLineText.h"

#include "app/WindowTitle.h"
#include "support/WxStringPrinter.h"
#include "weather/words/UpdateOutcomeText.h"

#include <gtest/gtest.h>

namespace {

// Builds one outcome per state around fixed times: an end at 14:05 and, unless the state is
// Failed, a last success at 13:20 and data of 13:00. The cases below change single fields of it,
// so these times decide the ages they expect.
UpdateOutcome Outcome(UpdateState state, FailureReason reason)
{
    UpdateOutcome outcome;
    outcome.state = state;
    outcome.reason = reason;
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 14, 5);
    outcome.station = "Madrid, Retiro";
    // A failed outcome gets no last success, data hour or age, so its status line can hold just
    // the reason and the station.
    if (state != UpdateState::Failed) {
        outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 13, 20);
        outcome.observationHour = "15/12/2026 13:00";
        // Kept uses the true distance from 13:00 to 14:05, 65 minutes. The 25 for Ok matches
        // neither that nor the 20 minutes up to 13:20, so a text that worked the age out from the
        // clock times, and did not read this field, would fail.
        outcome.observationAge = state == UpdateState::Ok ? 25 : 65;
    }
    return outcome;
}

TEST(StatusLineText, StateAndAgeFirstThenReasonThenStation)
{
    // Without the data's hour and age the line falls back on the last success: 13:20 to 14:05
    // gives the expected 45 min.
    UpdateOutcome keptNoHour = Outcome(UpdateState::Kept, FailureReason::TimedOut);
    keptNoHour.observationHour.clear();
    keptNoHour.observationAge.reset();
    UpdateOutcome noStation = Outcome(UpdateState::Failed, FailureReason::NoStation);
    noStation.station.clear();
    UpdateOutcome yesterday = Outcome(UpdateState::Ok, FailureReason::None);
    // Moving just the end past midnight turns the success and the data hour into another day's, so
    // both must gain their date. The age still reads 25 min because it comes from its own field.
    yesterday.finished = wxDateTime(16, wxDateTime::Dec, 2026, 0, 5);
    const struct {
        const char* name;
        UpdateOutcome outcome;
        wxString expected;
    } cases[] = {
        { "success", Outcome(UpdateState::Ok, FailureReason::None),
            "Data of 13:00, 25 min old - Last update: 13:20:00 - Madrid, Retiro" },
        // Another day's success and data keep their date.
        { "success of the day before", yesterday,
            "Data of 15/12/2026 13:00, 25 min old - Last update: "
                + LocalDateTimeText(wxDateTime(15, wxDateTime::Dec, 2026, 13, 20))
                + " - Madrid, Retiro" },
        { "kept", Outcome(UpdateState::Kept, FailureReason::TimedOut),
            "Values kept: data of 13:00, 1 h 5 min old - The agency's server did not answer in "
            "time - Madrid, Retiro" },
        { "kept, hour unknown", keptNoHour,
            "Values kept from " + LocalDateTimeText(wxDateTime(15, wxDateTime::Dec, 2026, 13, 20))
                + " (45 min old) - The agency's server did not answer in time - Madrid, Retiro" },
        { "failed", Outcome(UpdateState::Failed, FailureReason::TimedOut),
            "The agency's server did not answer in time - Madrid, Retiro" },
        { "first start", noStation, "No station chosen (File > Options)" },
        // The reason names the station already.
        { "station missing", Outcome(UpdateState::Failed, FailureReason::StationMissing),
            "Madrid, Retiro is not in the agency's file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, StatusLineText(c.outcome));
    }
}

// The hour alone is today's: another day's hour carries its date, so that
// ten-year-old data never reads as this afternoon's.
TEST(ObservationHourText, GainsTheDateWhenNotToday)
{
    // The calendar day decides, not the time that has passed: 23:50 seen at 00:05 is a quarter of
    // an hour old and still gets its date. The third row differs from today in the year alone, and
    // an empty hour stays empty.
    const struct {
        const char* hour;
        wxDateTime finished;
        const char* expected;
    } cases[] = {
        { "15/12/2026 13:00", wxDateTime(15, wxDateTime::Dec, 2026, 14, 5), "13:00" },
        { "15/12/2026 23:50", wxDateTime(16, wxDateTime::Dec, 2026, 0, 5), "15/12/2026 23:50" },
        { "15/12/2016 13:00", wxDateTime(15, wxDateTime::Dec, 2026, 14, 5), "15/12/2016 13:00" },
        { "", wxDateTime(15, wxDateTime::Dec, 2026, 14, 5), "" },
    };
    for (const auto& c : cases) {
        UpdateOutcome outcome;
        outcome.observationHour = c.hour;
        outcome.finished = c.finished;
        EXPECT_EQ(c.expected, ObservationHourText(outcome)) << c.hour;
    }
}

TEST(AgeText, MinutesThenHoursThenDays)
{
    // The rows sit on both sides of each change of unit: 59 and 60 minutes, then 47 h 59 min and
    // 48 h. Zero minutes are left out after whole hours, but zero hours are kept after days. In
    // the last row 22419 h is 934 days (22416 h) and 3 h, and the 10 minutes are dropped.
    const struct {
        long minutes;
        const char* expected;
    } cases[] = {
        { -5, "0 min" }, // a clock set back
        { 0, "0 min" },
        { 59, "59 min" },
        { 60, "1 h" }, // whole hours
        { 61, "1 h 1 min" },
        { 47 * 60 + 59, "47 h 59 min" },
        { 48 * 60, "2 days 0 h" },
        { 22419 * 60 + 10, "934 days 3 h" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(c.expected, AgeText(c.minutes));
    }
}

TEST(WindowTitle, NamesTheStation)
{
    // An empty name and one of spaces both give the product's name alone, with no dangling dash.
    EXPECT_EQ("CalyraWeather - Madrid, Retiro", WindowTitle("Madrid, Retiro"));
    EXPECT_EQ("CalyraWeather", WindowTitle(""));
    EXPECT_EQ("CalyraWeather", WindowTitle("  "));
}

} // namespace
