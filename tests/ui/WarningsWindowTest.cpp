// The agency's warnings in the window: the stations table's column with the
// level's colour, the tray icon's mark, a desktop notice once per warning
// that appears or rises, and the options' zone field.
#include "ui/MainFrame.h"

#include "options/WarningZoneField.h"
#include "support/WxStringPrinter.h"
#include "ui/MemoryConfig.h"
#include "ui/StationTable.h"
#include "ui/TrayIconImage.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Shows a main frame and waits until no update is running, so that a late result cannot replace
// the outcomes a test feeds in. A wait that runs out is recorded as a failure, but the frame is
// still returned. Callers declare their MemoryConfig first, so it outlives the frame.
UiTest::OwnedWindow<MainFrame> IdleFrame()
{
    UiTest::OwnedWindow<MainFrame> frame(new MainFrame(nullptr, "CalyraWeather"));
    frame->Show();
    EXPECT_TRUE(UiTest::PumpUntil([&frame] { return !frame->IsUpdating(); }, 20s));
    return frame;
}

// Each level gets the same name, zone and times, so two of these differ in nothing but the level.
Warning Wind(WarningLevel level)
{
    Warning warning;
    warning.level = level;
    warning.name = "AFAZ722802VIVA3119";
    warning.phenomenonCode = "VI";
    warning.zone = "722802";
    warning.zoneName = "Metropolitana y Henares";
    warning.onset = 1788170400; // 2026-08-31 12:00 CEST
    warning.expires = 1788206399; // 21:59:59
    return warning;
}

// Builds the outcome of a successful update. With asked false the municipality stays unset, which
// the table shows as an empty cell instead of "-".
UpdateOutcome Station(int number, const char* name, WarningLevel level, bool asked = true)
{
    UpdateOutcome outcome;
    outcome.stationNumber = number;
    outcome.station = name;
    outcome.state = UpdateState::Ok;
    outcome.observation.stationFound = true;
    outcome.observation.location = name;
    // Copied only once the observation is filled in; earlier, lastGood would miss the location.
    outcome.lastGood = outcome.observation;
    if (asked)
        outcome.warnings.municipality = "28079";
    outcome.warnings.level = level;
    // Only the three known levels come with a warning in the list. None and Unknown set the level
    // alone.
    if (level == WarningLevel::Yellow || level == WarningLevel::Orange
        || level == WarningLevel::Red)
        outcome.warnings.counted = { Wind(level) };
    return outcome;
}

// Leaves the alpha channel out, so only the painted colours are compared.
wxColour PixelOf(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

TEST(WarningsWindow, TableColumnWithTheLevelsColour)
{
    MemoryConfig config("[export]\nenable=0\n");
    auto frame = IdleFrame();
    frame->ShowOutcomes({ Station(1, "Madrid, Retiro", WarningLevel::Orange),
        Station(2, "Getafe", WarningLevel::Unknown), Station(3, "Navacerrada", WarningLevel::None),
        Station(4, "Somosierra", WarningLevel::Unknown, false) });
    const StationTable& table = frame->Stations();
    // Images 0 to 2 are the tray states, so yellow is 3, orange 4, red 5 and unknown 6. A row
    // without an image gives -1.
    const struct {
        long row;
        const char* text;
        int image; // after the three tray states: yellow, orange, red, unknown
    } rows[] = {
        { 0, "Orange warning", 4 }, { 1, "Warning of unknown level", 6 }, { 2, "-", -1 },
        { 3, "", -1 }, // no municipality: nothing asked
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.text, table.GetItemText(r.row, StationTable::WarningColumn)) << r.row;
        EXPECT_EQ(r.image, table.WarningImage(r.row)) << r.row;
    }
    // The tray's mark: the highest known level of any station.
    EXPECT_EQ(WarningLevel::Orange, frame->TrayIcon().Warning());
    // Shows that an unknown level does not count towards the mark, and that Orange from the
    // previous outcomes is not kept.
    frame->ShowOutcomes({ Station(1, "Madrid, Retiro", WarningLevel::Unknown),
        Station(2, "Getafe", WarningLevel::None) });
    EXPECT_EQ(WarningLevel::None, frame->TrayIcon().Warning());
}

TEST(WarningsWindow, TrayMarkInTheLevelsColour)
{
    wxImage icon(16, 16);
    icon.SetRGB(wxRect(0, 0, 16, 16), 30, 90, 200);
    // Neither level has a colour of its own, so the pixel that a mark would cover must stay as it
    // was.
    for (const WarningLevel level : { WarningLevel::None, WarningLevel::Unknown }) {
        const wxImage same = MarkWarningImage(icon, level);
        EXPECT_EQ(PixelOf(icon, 4, 4), PixelOf(same, 4, 4));
    }
    const struct {
        WarningLevel level;
        wxColour colour;
    } marks[] = {
        { WarningLevel::Yellow, wxColour("#F2C200") },
        { WarningLevel::Orange, wxColour("#F28C00") },
        { WarningLevel::Red, wxColour("#D62718") },
    };
    for (const auto& mark : marks) {
        // Pixel (4, 4) lies inside the mark and (12, 12) outside it. The mark thus sits at the
        // upper left, away from the lower right where the failed state has its sign.
        const wxImage marked = MarkWarningImage(icon, mark.level);
        EXPECT_EQ(mark.colour, PixelOf(marked, 4, 4));
        EXPECT_EQ(PixelOf(icon, 12, 12), PixelOf(marked, 12, 12)); // the rest untouched
    }
}

TEST(WarningsWindow, NoticeOnceWhenAWarningAppearsOrRises)
{
    MemoryConfig config("[export]\nenable=0\n");
    auto frame = IdleFrame();
    UpdateRound round;
    round.stations = { Station(1, "Madrid, Retiro", WarningLevel::Yellow) };
    frame->NoticeWarnings(round);
    // The same round again: the warning is already known at this level, so the count below must
    // stay at one.
    frame->NoticeWarnings(round);
    // Stops the test here if the count is wrong, since the next lines index into the list.
    ASSERT_EQ(1u, frame->WarningNoticesShown().size());
    EXPECT_EQ("Yellow warning - Madrid, Retiro", frame->WarningNoticesShown()[0].title);
    EXPECT_EQ("Yellow warning: wind, Metropolitana y Henares (722802), from 31/08 12:00 to "
              "31/08 21:59",
        frame->WarningNoticesShown()[0].message);

    // The same station and warning name as before, one level higher. Only the rise from yellow to
    // orange can cause the second notice.
    round.stations = { Station(1, "Madrid, Retiro", WarningLevel::Orange) };
    frame->NoticeWarnings(round);
    ASSERT_EQ(2u, frame->WarningNoticesShown().size());
    EXPECT_EQ("Orange warning - Madrid, Retiro", frame->WarningNoticesShown()[1].title);

    // The notices leave no window behind them, hidden or not.
    frame.reset();
    // The frame's deleter pumps events until the window is really deleted, so the global list can
    // be read at once. It also holds windows of other tests, which therefore must have cleaned up
    // too.
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST(WarningsWindow, ZoneFieldTakesATypedCodeOrOneTheFeedNamed)
{
    UiTest::OwnedWindow<wxFrame> frame(new wxFrame(nullptr, wxID_ANY, "zone"));
    std::vector<wxString> asked;
    // The frame is the parent and deletes the field. The callback stands in for the feed and
    // records each province it is asked for.
    auto* field = new WarningZoneField(frame.get(), [&asked](const wxString& province) {
        asked.push_back(province);
        return std::vector<wxString> { "611402 Campiña cordobesa", "611403 Sierra y Pedroches" };
    });
    field->SetMunicipality("14021");
    field->SetMunicipality("14038"); // the same province: not asked again
    // The province is the first two digits of the municipality: 14021 and 14038 both give 14,
    // hence a single question.
    EXPECT_EQ(std::vector<wxString> { "14" }, asked);
    ASSERT_EQ(2u, field->Offered().size());
    // Counted from zero, so this picks "611403 Sierra y Pedroches", of which Zone returns only the
    // code.
    field->PickOffered(1);
    EXPECT_EQ("611403", field->Zone());
    EXPECT_TRUE(field->IsValid());
    // Spaces around the code are dropped and the letter is raised, so " 611402c " becomes
    // "611402C". Five digits are too few and X is not an accepted letter. Zone still returns a
    // refused code, so callers have to ask IsValid. An empty field is valid.
    const struct {
        const char* typed;
        const char* zone;
        bool valid;
    } cases[] = {
        { "", "", true },
        { " 611402c ", "611402C", true },
        { "61140", "61140", false },
        { "611402X", "611402X", false },
    };
    for (const auto& c : cases) {
        field->SetZone(c.typed);
        EXPECT_EQ(c.zone, field->Zone()) << c.typed;
        EXPECT_EQ(c.valid, field->IsValid()) << c.typed;
    }
}
