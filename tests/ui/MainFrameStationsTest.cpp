// The window with several stations: a table of them above the report of
// the selected one, their summary in the status line and the tray; with one
// station no table. Outcomes are handed to the frame as its worker would.
#include "ui/MainFrame.h"

#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"
#include "ui/MemoryConfig.h"
#include "ui/StationTable.h"
#include "ui/TrayIconImage.h"
#include "ui/UiTestSupport.h"
#include "weather/words/StatusLineText.h"
#include "weather/words/TrayTooltipText.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/html/htmlwin.h>
#include <wx/statusbr.h>

using namespace std::chrono_literals;

namespace {

// Checks the window's multi-station view: two tests hand ready-made outcomes to ShowOutcomes, and
// a third lets the frame's own update run against a local server. Each test puts its settings
// store in place before the frame is built, because the frame starts its first update on
// construction. IdleFrame then waits for that update to end, so that its result cannot land on top
// of the outcomes a test hands over. Station and ThreeStations build those outcomes afresh on each
// call, so a test can ask for the same round twice or compare against it later.
UiTest::OwnedWindow<MainFrame> IdleFrame()
{
    UiTest::OwnedWindow<MainFrame> frame(new MainFrame(nullptr, "CalyraWeather"));
    frame->Show();
    // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value. After a time-out the frame is still returned and the test goes on with the
    // failure recorded.
    EXPECT_TRUE(UiTest::PumpUntil([&frame] { return !frame->IsUpdating(); }, 20s));
    return frame;
}

// Builds one finished outcome. For UpdateState::Failed the measurement arguments are ignored, so
// callers pass empty strings.
UpdateOutcome Station(int number, const char* name, UpdateState state, const char* temperature,
    const char* humidity, const char* wind, const char* hour)
{
    UpdateOutcome outcome;
    outcome.stationNumber = number;
    outcome.station = name;
    outcome.state = state;
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 14, 5);
    // A failure returns here without last success, observation or page. Its table row then has
    // blank measurement cells and "HTTP 503" where the age would be.
    if (state == UpdateState::Failed) {
        outcome.reason = FailureReason::HttpStatus;
        outcome.httpStatus = 503;
        return outcome;
    }
    outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 14, 0);
    outcome.observation.stationFound = true;
    outcome.observation.location = name;
    outcome.observation.temperatureDecimals = temperature;
    outcome.observation.humidity = humidity;
    outcome.observation.wind = wind;
    // Copied before ThreeStations sets Madrid's wind direction, so only the current observation
    // carries it, not the last good one.
    outcome.lastGood = outcome.observation;
    outcome.observationHour = wxString("15/12/2026 ") + hour;
    // In minutes, and fixed whatever hour is passed: 13:00 to 14:05 is 65. Navacerrada, with
    // 12:00, therefore also expects "1 h 5 min" in its row.
    outcome.observationAge = 65;
    outcome.page = wxString("<html><body>Report of ") + name + "</body></html>";
    return outcome;
}

// One complete success, one success without forecast or wind direction, and one failure that still
// has a forecast: between them they cover the filled and the blank cells.
std::vector<UpdateOutcome> ThreeStations()
{
    UpdateOutcome madrid
        = Station(1, "Madrid, Retiro", UpdateState::Ok, "21.0", "40", "12", "13:00");
    madrid.observation.windDirection = "SO";
    // The day must be given a value before the arrow accesses below can fill in its temperatures.
    madrid.forecast.today = ForecastDay();
    madrid.forecast.today->maxTemperature = 17;
    madrid.forecast.today->minTemperature = 8;
    UpdateOutcome somosierra = Station(3, "Somosierra", UpdateState::Failed, "", "", "", "");
    somosierra.forecast.today = ForecastDay();
    somosierra.forecast.today->minTemperature = -3; // the high left empty
    return { madrid, Station(2, "Navacerrada", UpdateState::Ok, "-2.5", "88", "30", "12:00"),
        somosierra };
}

wxString Cell(const StationTable& table, long row, int column)
{
    return table.GetItemText(row, column);
}

TEST(MainFrameStations, TableRowsReportOfTheSelectedStationAndSummary)
{
    // No station is named here, so the frame's own first update has nothing to download, and
    // exporting is off.
    MemoryConfig config("[export]\nenable=0\n");
    auto frame = IdleFrame();
    frame->ShowOutcomes(ThreeStations());
    const StationTable& table = frame->Stations();
    ASSERT_TRUE(table.IsShown());
    ASSERT_EQ(3, table.GetItemCount());
    // Expected cells, traced from ThreeStations: wind "12" with "SO" gives "12 km/h SW", a high of
    // 17 and a low of 8 give "17 / 8 ºC", and a missing high gives "- / -3 ºC".
    const struct {
        long row;
        const char* name;
        const char* temperature;
        const char* humidity;
        const char* wind;
        const char* today;
        const char* hour;
        const char* age;
        TrayState state;
    } rows[] = {
        // The agency's "SO" in the interface's language (English here).
        { 0, "Madrid, Retiro", "21.0 ºC", "40 %", "12 km/h SW", "17 / 8 ºC", "13:00", "1 h 5 min",
            TrayState::Fresh },
        { 1, "Navacerrada", "-2.5 ºC", "88 %", "30 km/h", "", "12:00", "1 h 5 min",
            TrayState::Fresh },
        // No observation, but the forecast still shows.
        { 2, "Somosierra", "", "", "", "- / -3 ºC", "", "HTTP 503", TrayState::Failed },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.name, Cell(table, r.row, StationTable::NameColumn));
        // The degree sign is UTF-8 in the source; a plain conversion would depend on the current
        // locale. The cells compared directly are pure ASCII.
        EXPECT_EQ(
            wxString::FromUTF8(r.temperature), Cell(table, r.row, StationTable::TemperatureColumn));
        EXPECT_EQ(r.humidity, Cell(table, r.row, StationTable::HumidityColumn));
        EXPECT_EQ(r.wind, Cell(table, r.row, StationTable::WindColumn));
        EXPECT_EQ(wxString::FromUTF8(r.today), Cell(table, r.row, StationTable::TodayColumn));
        EXPECT_EQ(r.hour, Cell(table, r.row, StationTable::HourColumn));
        EXPECT_EQ(r.age, Cell(table, r.row, StationTable::AgeColumn));
        EXPECT_EQ(static_cast<int>(r.state), table.RowImage(r.row));
    }

    // Every row and column shows whole: no scrolling in a table this small.
    wxRect last;
    // Row 2 is the last one, so if its bottom edge fits, the rows above it fit too.
    ASSERT_TRUE(table.GetItemRect(2, last));
    EXPECT_LE(last.GetBottom(), table.GetClientSize().y);
    // The border is taken off the needed width because the client width does not include it.
    EXPECT_LE(table.WidthNeeded() - table.GetWindowBorderSize().x, table.GetClientSize().x);

    // Station 1 first; a click on row 2 shows station 2's report.
    auto* html = wxDynamicCast(wxWindow::FindWindowByName("htmlWindow", frame.get()), wxHtmlWindow);
    ASSERT_NE(nullptr, html);
    EXPECT_TRUE(html->ToText().Contains("Report of Madrid, Retiro")) << html->ToText();
    // The frame hands out its table as const, but selecting a row, as a user's click would,
    // changes it.
    auto& editable = const_cast<StationTable&>(table);
    // Rows count from 0 and stations from 1, so row 1 is station 2.
    editable.SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Lets pending events run before the report is read.
    wxYield();
    EXPECT_EQ(2, table.SelectedStation());
    EXPECT_TRUE(html->ToText().Contains("Report of Navacerrada")) << html->ToText();
    // A new round keeps the chosen station, and the window its size.
    const wxSize size = frame->GetSize();
    // The same outcomes again: falling back to the first station would bring Madrid's report back.
    frame->ShowOutcomes(ThreeStations());
    EXPECT_EQ(size, frame->GetSize());
    EXPECT_TRUE(html->ToText().Contains("Report of Navacerrada")) << html->ToText();

    EXPECT_EQ("3 stations: 2 up to date, 1 failed (Somosierra: HTTP 503)",
        frame->GetStatusBar()->GetStatusText(MainFrame::UpdateField));
    EXPECT_EQ(TrayState::Failed, frame->TrayIcon().State());
    EXPECT_EQ(TrayTooltip(ThreeStations()), frame->TrayIcon().Tooltip());
}

TEST(MainFrameStations, OneStationShowsNoTable)
{
    MemoryConfig config("[export]\nenable=0\n");
    auto frame = IdleFrame();
    EXPECT_FALSE(frame->Stations().IsShown());
    // Taken while the table is hidden, as the baseline for both size checks below.
    const wxSize oneStationMinimum = frame->GetMinSize();
    frame->ShowOutcomes(ThreeStations());
    ASSERT_TRUE(frame->Stations().IsShown());
    EXPECT_GT(frame->GetMinSize().y, oneStationMinimum.y) << "room for the table";
    // Stations removed down to one: the table goes, and the window may
    // shrink back to its one-station size.
    const UpdateOutcome one = ThreeStations().front();
    frame->ShowOutcomes({ one });
    EXPECT_FALSE(frame->Stations().IsShown());
    // Equal, not merely smaller: no height reserved for the table may be left over.
    EXPECT_EQ(oneStationMinimum, frame->GetMinSize());
    EXPECT_EQ(StatusLineText(one), frame->GetStatusBar()->GetStatusText(MainFrame::UpdateField));
    EXPECT_EQ(TrayTooltip(one), frame->TrayIcon().Tooltip());
}

// Three stations against the loopback server: two on the Madrid file, which
// is fetched once, and one whose file answers 503. Each gets its own row
// and its own export file; the failure blanks no other station's file.
TEST(MainFrameStations, ThreeStationsEndToEnd)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    // The bytes are Latin-1, not UTF-8. The literal is split after \xBA because the C that follows
    // is a hex digit and would be read as part of the escape.
    ASSERT_TRUE(server.SetBody("\"Estaci\xF3n\",\"Fecha y hora oficial\",\"Temperatura (\xBA"
                               "C)\"\r\n"
                               "\"Madrid, Retiro\",\"13/05/2024 10:00\",\"18.2\",\"12\",\"N\","
                               "\"20\",\"N\",\"0.0\",\"940.1\",\"0.2\",\"44\"\r\n"
                               "\"Getafe\",\"13/05/2024 10:00\",\"19.0\",\"9\",\"NE\",\"15\","
                               "\"NE\",\"0.0\",\"944.0\",\"0.1\",\"40\"\r\n"));
    ScratchFolder folder;
    // The first station lives in [city], the further ones in numbered sections. The region decides
    // what is requested: "mad" twice, and "status-503" for the failing one.
    MemoryConfig config("[server]\nurl=" + wxString::FromUTF8(server.Url())
        + "\n"
          "[city]\nregion=mad\nstation=Madrid, Retiro\n"
          "[station2]\nregion=mad\nstation=Getafe\n"
          "[station3]\nregion=status-503\nstation=Somosierra\n");
    // Written, not parsed: a Windows path's backslashes would read as escapes.
    config.Config().Write(SettingsKeys::ExportFile, folder.File("weather.ini"));
    config.Config().Write("/station2/exportFile", folder.File("weather2.ini"));
    config.Config().Write("/station3/exportFile", folder.File("weather3.ini"));
    // The whole round, downloads and exports included, happens inside this call, so every setting
    // must be written before it.
    auto frame = IdleFrame();

    const StationTable& table = frame->Stations();
    ASSERT_TRUE(table.IsShown());
    ASSERT_EQ(3, table.GetItemCount());
    const struct {
        const char* name;
        const char* temperature;
        TrayState state;
        const char* file;
    } rows[] = {
        { "Madrid, Retiro", "18.2 ºC", TrayState::Fresh, "weather.ini" },
        { "Getafe", "19.0 ºC", TrayState::Fresh, "weather2.ini" },
        { "Somosierra", "", TrayState::Failed, "weather3.ini" },
    };
    for (long row = 0; row < 3; ++row) {
        SCOPED_TRACE(rows[row].name);
        EXPECT_EQ(rows[row].name, Cell(table, row, StationTable::NameColumn));
        EXPECT_EQ(wxString::FromUTF8(rows[row].temperature),
            Cell(table, row, StationTable::TemperatureColumn));
        EXPECT_EQ(static_cast<int>(rows[row].state), table.RowImage(row));
        // The failed station's file must exist as well; its contents are not checked.
        EXPECT_TRUE(wxFileExists(folder.File(rows[row].file)));
    }
    // 19.0 is Getafe's temperature and 18.2 Madrid's, which shows that each station's values went
    // to its own file.
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("weather2.ini")).find("19.0"));
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("weather.ini")).find("18.2"));

    int madridFetches = 0;
    // Each request line naming region "mad" adds one, so separate downloads for Madrid and Getafe
    // would give 2.
    for (const std::string& line : server.RequestLines())
        madridFetches += line.find("k=mad") != std::string::npos;
    EXPECT_EQ(1, madridFetches) << "the two Madrid stations share one download";
    EXPECT_EQ("3 stations: 2 up to date, 1 failed (Somosierra: HTTP 503)",
        frame->GetStatusBar()->GetStatusText(MainFrame::UpdateField));
    // One failed station is enough to turn the icon to failed, though two are up to date.
    EXPECT_EQ(TrayState::Failed, frame->TrayIcon().State());
}

} // namespace
