// The status line with several stations: the counts, then the first
// failure with its short reason; one station reads as its own status line.
#include "weather/words/StationsSummaryText.h"

#include "support/WxStringPrinter.h"
#include "weather/words/StatusLineText.h"
#include "weather/words/UpdateOutcomeText.h"

#include <gtest/gtest.h>

namespace {

UpdateOutcome Station(const char* name, UpdateState state,
    FailureReason reason = FailureReason::None, int httpStatus = 0)
{
    UpdateOutcome outcome;
    outcome.station = name;
    outcome.state = state;
    outcome.reason = reason;
    outcome.httpStatus = httpStatus;
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 14, 5);
    // A kept station has its last good observation as well as a failure reason; a failed one has
    // the reason alone.
    if (state != UpdateState::Failed) {
        outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 13, 20);
        outcome.observationHour = "15/12/2026 13:00";
        outcome.observationAge = 25;
    }
    return outcome;
}

TEST(StationsStatusLineText, CountsAndNamesTheFirstFailure)
{
    const UpdateOutcome retiro = Station("Madrid, Retiro", UpdateState::Ok);
    const UpdateOutcome getafe = Station("Getafe", UpdateState::Ok);
    const UpdateOutcome somosierra
        = Station("Somosierra", UpdateState::Failed, FailureReason::HttpStatus, 503);
    // Kept after a timeout, so there is no HTTP status and its reason has to be put in words by
    // FailureText.
    const UpdateOutcome navacerrada
        = Station("Navacerrada", UpdateState::Kept, FailureReason::TimedOut);
    UpdateOutcome unnamed = Station("", UpdateState::Failed, FailureReason::HttpStatus, 404);
    // The counts leave out states that no station is in: two good stations give no "0 failed". A
    // kept station has its own count, yet it can still be the failure named in brackets when it
    // comes before a failed one.
    const struct {
        const char* name;
        std::vector<UpdateOutcome> outcomes;
        // A wxString because two cases build their text with FailureText and StatusLineText. A
        // change of wording there does not break this test; what is checked is that the summary
        // uses the same words.
        wxString expected;
    } cases[] = {
        { "one failure among good ones", { retiro, getafe, somosierra },
            "3 stations: 2 up to date, 1 failed (Somosierra: HTTP 503)" },
        { "all up to date", { retiro, getafe }, "2 stations: 2 up to date" },
        // The first failure in station order, kept or not.
        { "kept before failed", { retiro, navacerrada, somosierra },
            "3 stations: 1 up to date, 1 kept, 1 failed (Navacerrada: " + FailureText(navacerrada)
                + ")" },
        { "no name: the reason alone", { unnamed, retiro },
            "2 stations: 1 up to date, 1 failed (HTTP 404)" },
        { "one station as always", { somosierra }, StatusLineText(somosierra) },
        { "none", {}, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list gives an empty line, not "0 stations".
        EXPECT_EQ(c.expected, StationsStatusLineText(c.outcomes));
    }
}

} // namespace
