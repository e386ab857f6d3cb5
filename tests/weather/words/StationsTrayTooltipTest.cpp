// The tray tooltip with several stations: one line each, names shortening
// alike before anything else, never a line's values, hour or state.
#include "weather/words/TrayTooltipText.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>

namespace {

UpdateOutcome Station(
    const wxString& name, UpdateState state, const char* temperature = "21.0", int httpStatus = 0)
{
    UpdateOutcome outcome;
    outcome.station = name;
    outcome.state = state;
    // Worked out from the state, so a kept or failed station counts as an HTTP failure and its
    // httpStatus is the number shown.
    outcome.reason = state == UpdateState::Ok ? FailureReason::None : FailureReason::HttpStatus;
    outcome.httpStatus = httpStatus;
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 14, 5);
    // A failed station gets no observation, which is why its line has neither temperature nor
    // hour.
    if (state != UpdateState::Failed) {
        outcome.observation.temperatureDecimals = temperature;
        outcome.lastGood = outcome.observation;
        outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 13, 20);
        // Date and hour together; the tooltip lines show just "13:00".
        outcome.observationHour = "15/12/2026 13:00";
        // Minutes from 13:00 to the 14:05 of finished.
        outcome.observationAge = 65;
    }
    return outcome;
}

TEST(StationsTrayTooltip, OneLinePerStationShorteningNamesAlike)
{
    // Too long for four lines, so it is cut to "Santiago de C…" in all of them, the failed line
    // included, although that line has no temperature or hour and is shorter.
    const wxString longName = "Santiago de Compostela, Aeropuerto de Lavacolla";
    const struct {
        const char* name;
        std::vector<UpdateOutcome> outcomes;
        const char* expected;
    } cases[] = {
        { "ok, kept, failed",
            { Station("Madrid, Retiro", UpdateState::Ok),
                Station("Navacerrada", UpdateState::Kept, "-2.5", 503),
                Station("Somosierra", UpdateState::Failed, "", 503) },
            "CalyraWeather\n21.0º Madrid, Retiro 13:00\n-2.5º Navacerrada 13:00 (kept)\n"
            "Somosierra: HTTP 503" },
        // The product's name goes first, then every name shortens alike.
        { "long names",
            { Station(longName, UpdateState::Ok), Station(longName, UpdateState::Ok),
                Station(longName, UpdateState::Kept, "-12.3", 503),
                Station(longName, UpdateState::Failed, "", 404) },
            "21.0º Santiago de C… 13:00\n21.0º Santiago de C… 13:00\n"
            "-12.3º Santiago de C… 13:00 (kept)\nSantiago de C…: HTTP 404" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString tip = TrayTooltip(c.outcomes);
        // The degree sign and the ellipsis take several bytes in UTF-8, so the text is converted
        // before comparing. Lengths count characters: the long-name case has lines of 26, 26, 34
        // and 24 plus three line breaks, 113 in all.
        EXPECT_EQ(wxString::FromUTF8(c.expected), tip);
        EXPECT_LE(tip.length(), MaxTrayTooltip);
    }
}

// Nine stations do not fit even with the shortest names: whole lines give
// way from the end, and every line shown keeps its hour and state.
TEST(StationsTrayTooltip, NineStationsFitWithWholeLines)
{
    std::vector<UpdateOutcome> outcomes;
    // Failed and kept stations alternate, starting with failed, so lines of both kinds compete for
    // the space.
    for (int i = 0; i < 9; ++i) {
        outcomes.push_back(Station(wxString::FromUTF8("Estación meteorológica ") << (i + 1),
            i % 2 ? UpdateState::Kept : UpdateState::Failed, "-12.3", 503));
    }
    const wxString tip = TrayTooltip(outcomes);
    EXPECT_LE(tip.length(), MaxTrayTooltip) << tip;
    // The ellipsis stands on a line of its own, which tells the user that stations are missing.
    EXPECT_TRUE(tip.EndsWith(wxString::FromUTF8("\n…"))) << tip;
    wxArrayString lines = wxSplit(tip, '\n');
    // Takes off that last line, which has no hour or state to check.
    lines.pop_back();
    // The product's name would fail this check too, so it must have given way before any station
    // did.
    for (const wxString& line : lines)
        EXPECT_TRUE(line.EndsWith("(kept)") || line.EndsWith("HTTP 503")) << line;
}

TEST(StationsTrayTooltip, OneStationAsAlways)
{
    const UpdateOutcome retiro = Station("Madrid, Retiro", UpdateState::Kept, "15.3", 503);
    // A list of one must read the same as the overload for a single station, here with a kept one
    // so that its state is compared as well.
    EXPECT_EQ(TrayTooltip(retiro), TrayTooltip(std::vector<UpdateOutcome> { retiro }));
}

} // namespace
