#include "ui/MainFrame.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "ui/CommandIds.h"
#include "ui/UiTestSupport.h"
#include "weather/state/UpdateLog.h"
#include "weather/cycle/UpdateThread.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/sstream.h>
#include <wx/statusbr.h>
#include <wx/taskbar.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string kCsv = "Actualizado: 25/05/2024 14:00 hora oficial\r\n"
                         "\"Estaci\xF3n\",\"Fecha\",\"Temperatura\"\r\n"
                         "\"Madrid, Retiro\",\"25/05/2024 14:00\",\"21.4\",\"15\",\"SO\",\"24\","
                         "\"SO\",\"0.0\",\"1015.2\",\"-0.4\",\"62\"\r\n";

// A main frame built the way the program builds it, against an in-memory
// settings store, torn down (and waited for) at the end of each test.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.IsRunning());
        ASSERT_TRUE(m_server.SetBody(kCsv));
    }

    void TearDown() override
    {
        if (m_frame) {
            m_frame->Destroy();
            UiTest::PumpUntil([] { return wxTopLevelWindows.empty(); }, 5s);
        }
        delete wxConfigBase::Set(nullptr);
    }

    // Stores the settings, then builds the frame; its first update starts
    // in the constructor.
    // Closing quits unless a test asks for the tray: where there is one
    // (always on Windows) the window would otherwise only hide.
    MainFrame* Start(const wxString& region, const wxString& server, const wxString& exportFile,
        int keepLastGood = 0, bool closeToTray = false)
    {
        wxStringInputStream empty("");
        auto* config = new wxFileConfig(empty);
        config->Write("general/closeToTray", closeToTray);
        config->Write("export/keepLastGood", keepLastGood);
        config->Write("export/maxAge", 0); // the sample data is years old
        config->Write("city/region", region);
        config->Write("city/station", "Madrid, Retiro");
        config->Write("export/file", exportFile);
        config->Write("server/url", server);
        delete wxConfigBase::Set(config);
        m_frame = new MainFrame(nullptr, "CalyraWeather");
        m_frame->Show();
        return m_frame;
    }

    wxString Status() const { return m_frame->GetStatusBar()->GetStatusText(0); }
    bool Enabled(const char* label) const
    {
        const int id = m_frame->GetMenuBar()->FindMenuItem("File", label);
        EXPECT_NE(wxNOT_FOUND, id) << label;
        return id != wxNOT_FOUND && m_frame->GetMenuBar()->IsEnabled(id);
    }
    // During a download Options and Exit stay usable, and the update can
    // be cancelled, but not started twice.
    void ExpectMenusWhileUpdating(bool updating) const
    {
        EXPECT_TRUE(m_frame->GetMenuBar()->IsEnabledTop(0));
        EXPECT_TRUE(Enabled("Options"));
        EXPECT_TRUE(Enabled("Exit"));
        EXPECT_EQ(!updating, Enabled("Update"));
        EXPECT_EQ(updating, Enabled("Cancel update"));
    }
    bool WaitForIdle() const
    {
        return UiTest::PumpUntil([this] { return !m_frame->IsUpdating(); }, 30s);
    }
    void Command(const char* label)
    {
        const int id = m_frame->GetMenuBar()->FindMenuItem("File", label);
        ASSERT_NE(wxNOT_FOUND, id) << label;
        wxCommandEvent event(wxEVT_MENU, id);
        m_frame->ProcessWindowEvent(event);
    }

    TestServer m_server;
    ScratchFolder m_folder;
    MainFrame* m_frame = nullptr;
};

TEST_F(MainFrameTest, FirstUpdateShowsTheReportAndTheTime)
{
    Start("mad", m_server.Url(), m_folder.File("weather.ini"));
    EXPECT_TRUE(m_frame->IsUpdating()); // started before the window was shown
    EXPECT_EQ("Downloading weather data...", Status());
    ExpectMenusWhileUpdating(true);

    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(Status().Contains("Last update: ")) << Status();
    ExpectMenusWhileUpdating(false);
    // The station in the title tells the windows of two stores apart.
    EXPECT_EQ("CalyraWeather - Madrid, Retiro", m_frame->GetTitle());
    auto* html = dynamic_cast<wxHtmlWindow*>(m_frame->FindWindow("htmlWindow"));
    ASSERT_NE(nullptr, html);
    EXPECT_TRUE(html->ToText().Contains("Madrid, Retiro")) << html->ToText();
    EXPECT_NE(
        std::string::npos, ReadBytes(m_folder.File("weather.ini")).find("location=Madrid, Retiro"));
}

TEST_F(MainFrameTest, UnreachableServerReportsAnError)
{
    Start("mad", "http://127.0.0.1:1", m_folder.File("weather.ini"));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(Status().StartsWith("No connection to the agency's server")) << Status();
    ExpectMenusWhileUpdating(false);
}

// The export has a field of its own, as wide as its text; its tool tip
// gives the whole story: the path and the system's reason.
TEST_F(MainFrameTest, ExportFailureHasItsOwnFieldWithPathAndReasonInTheTip)
{
    const wxString path = m_folder.Path() + "/no-such-folder/weather.ini";
    Start("mad", m_server.Url(), path);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(Status().Contains("Last update: ")) << Status();
    wxStatusBar* bar = m_frame->GetStatusBar();
    const wxString field = bar->GetStatusText(MainFrame::ExportField);
    EXPECT_EQ("Export failed", field);
    wxRect rect;
    ASSERT_TRUE(bar->GetFieldRect(MainFrame::ExportField, rect));
    EXPECT_GT(rect.width, bar->GetTextExtent(field).x);

    const wxString tip = m_frame->StatusTip(MainFrame::ExportField);
    EXPECT_TRUE(tip.StartsWith("Could not write the export file")) << tip;
    EXPECT_TRUE(tip.Contains(wxFileName(path).GetFullPath())) << tip;
    // The system's reason, in the system's words.
#ifdef __WINDOWS__
    EXPECT_TRUE(tip.EndsWith(")") && tip.AfterLast('(').length() > 1) << tip;
#else
    EXPECT_TRUE(tip.Contains("No such file or directory")) << tip;
#endif

    // The mouse over the field shows that tip.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    motion.SetEventObject(bar);
    bar->ProcessWindowEvent(motion);
    EXPECT_EQ(tip, bar->GetToolTipText());
}

// A written export names its absolute path, also for a relative setting.
TEST_F(MainFrameTest, WrittenExportTellsWhereARelativePathLeads)
{
    // The per-user data folder, not the working folder, holds it.
    ScratchFolder working;
    WorkingFolderChange cwd(working.Path());
#ifdef __WINDOWS__
    ScopedEnv base("LOCALAPPDATA", m_folder.Path());
    const wxString dataFolder = m_folder.File("CalyraWeather");
#else
    ScopedEnv base("XDG_DATA_HOME", m_folder.Path());
    const wxString dataFolder = m_folder.File("calyraweather");
#endif
    Start("mad", m_server.Url(), "weather.ini");
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ("Export written", m_frame->GetStatusBar()->GetStatusText(MainFrame::ExportField));
    const wxString tip = m_frame->StatusTip(MainFrame::ExportField);
    EXPECT_TRUE(tip.Contains(wxFileName(dataFolder, "weather.ini").GetFullPath())) << tip;
    EXPECT_TRUE(working.Names().empty());
}

TEST_F(MainFrameTest, UpdateCommandWhileUpdatingDoesNothing)
{
    Start("stall-before-status", m_server.Url(), m_folder.File("weather.ini"));
    ASSERT_TRUE(UiTest::PumpUntil([this] { return m_server.RequestCount() == 1; }, 10s));
    Command("Update");
    UiTest::PumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(1, m_server.RequestCount());
    EXPECT_TRUE(m_frame->IsUpdating());
}

TEST_F(MainFrameTest, UpdateCommandStartsAnUpdateWhenIdle)
{
    Start("mad", m_server.Url(), m_folder.File("weather.ini"));
    ASSERT_TRUE(WaitForIdle());
    Command("Update");
    EXPECT_TRUE(m_frame->IsUpdating());
    ExpectMenusWhileUpdating(true);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(2, m_server.RequestCount());
}

// Cancel update stops a download that hangs: the outcome says so, the
// menus are as before, and the next update can start.
TEST_F(MainFrameTest, CancelUpdateStopsAHangingDownload)
{
    Start("stall-before-status", m_server.Url(), m_folder.File("weather.ini"));
    ASSERT_TRUE(UiTest::PumpUntil([this] { return m_server.RequestCount() == 1; }, 10s));
    Command("Cancel update");
    ASSERT_TRUE(UiTest::PumpUntil([this] { return !m_frame->IsUpdating(); }, 10s));
    EXPECT_TRUE(Status().StartsWith("Update cancelled")) << Status();
    ExpectMenusWhileUpdating(false);
}

// Exit during a download asks once, since exporting is on; "keep running"
// keeps the window and its update, "quit" ends both at once.
TEST_F(MainFrameTest, ExitDuringAnUpdateAsksAndQuits)
{
    Start("stall-before-status", m_server.Url(), m_folder.File("weather.ini"));
    ASSERT_TRUE(UiTest::PumpUntil([this] { return m_server.RequestCount() == 1; }, 10s));
    wxTEST_DIALOG(Command("Exit"), wxExpectModal<wxMessageDialog>(wxID_NO));
    UiTest::PumpUntil([] { return false; }, 200ms);
    EXPECT_TRUE(m_frame->IsShown());
    EXPECT_TRUE(m_frame->IsUpdating());

    const auto start = std::chrono::steady_clock::now();
    wxTEST_DIALOG(Command("Exit"), wxExpectModal<wxMessageDialog>(wxID_YES));
    ASSERT_TRUE(UiTest::PumpUntil([] { return wxTopLevelWindows.empty(); }, 10s));
    m_frame = nullptr;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// With a tray, closing the window hides it and the update it runs goes on.
TEST_F(MainFrameTest, ClosingToTheTrayHidesTheWindowAndTheUpdateGoesOn)
{
    if (!wxTaskBarIcon::IsAvailable())
        GTEST_SKIP() << "no notification area on this display";
    Start("stall-before-status", m_server.Url(), m_folder.File("weather.ini"), 0, true);
    ASSERT_TRUE(UiTest::PumpUntil([this] { return m_server.RequestCount() == 1; }, 10s));
    m_frame->Close(false);
    UiTest::PumpUntil([] { return false; }, 200ms);
    EXPECT_FALSE(m_frame->IsShown());
    EXPECT_TRUE(m_frame->IsUpdating());
    EXPECT_FALSE(wxTopLevelWindows.empty());
}

// The tray menu's Update now reaches the frame.
TEST_F(MainFrameTest, TrayMenuCommandsReachTheFrame)
{
    Start("mad", m_server.Url(), m_folder.File("weather.ini"));
    ASSERT_TRUE(WaitForIdle());
    wxCommandEvent event(wxEVT_MENU, CommandId::Update);
    const_cast<TaskBarIcon&>(m_frame->TrayIcon()).ProcessEvent(event);
    EXPECT_TRUE(m_frame->IsUpdating());
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(2, m_server.RequestCount());
}

TEST_F(MainFrameTest, StartsAt560By250AndCannotShrink)
{
    Start("", m_server.Url(), m_folder.File("weather.ini")); // no region: no connection
    EXPECT_EQ(wxSize(560, 250), m_frame->GetClientSize());
    EXPECT_EQ(m_frame->GetSize(), m_frame->GetMinSize());
    m_frame->SetSize(wxSize(200, 100));
    EXPECT_GE(m_frame->GetClientSize().x, 560);
    EXPECT_GE(m_frame->GetClientSize().y, 250);
    ASSERT_TRUE(WaitForIdle());
    // A first start points the user to the menu where a station is chosen.
    EXPECT_TRUE(Status().StartsWith("No station chosen (File > Options)")) << Status();
}

TEST_F(MainFrameTest, MinimizeToTrayWithoutATrayKeepsTheWindowReachable)
{
#ifdef __WINDOWS__
    GTEST_SKIP() << "Windows always has a notification area";
#endif
    ASSERT_FALSE(wxTaskBarIcon::IsAvailable()) << "this test needs a desktop without a tray";
    Start("", m_server.Url(), m_folder.File("weather.ini"));
    ASSERT_TRUE(WaitForIdle());
    Command("Minimize to tray");
    EXPECT_TRUE(m_frame->IsShown()); // not hidden: nothing could bring it back
}

// Closing the window while an update hangs on the server: the update is
// asked to stop, the window goes at once, and no result reaches it.
TEST_F(MainFrameTest, ClosingDuringAnUpdateNeitherHangsNorCrashes)
{
    Start("stall-before-status", m_server.Url(), m_folder.File("weather.ini"));
    ASSERT_TRUE(UiTest::PumpUntil([this] { return m_server.RequestCount() == 1; }, 10s));
    const auto start = std::chrono::steady_clock::now();
    // Exporting is on: quitting asks first.
    wxTEST_DIALOG(m_frame->Close(false), wxExpectModal<wxMessageDialog>(wxID_YES));
    ASSERT_TRUE(UiTest::PumpUntil([] { return wxTopLevelWindows.empty(); }, 10s));
    m_frame = nullptr;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s); // far below the 60 s time-out
    UiTest::PumpUntil([] { return false; }, 300ms); // a stray result would arrive now
}

// Rows that arrive without usable values are failures: no "Last update",
// and the timer tries again 30 s later instead of `frequency` minutes.
TEST_F(MainFrameTest, OnlyARowWithValuesCountsAsSuccess)
{
    const std::string head = "\"Estaci\xF3n\",\"Fecha\",\"Temperatura\"\r\n";
    const struct {
        const char* name;
        std::string row;
        bool success;
    } cases[] = {
        { "all eleven fields",
            "\"Madrid, Retiro\",\"25/05/2024 14:00\",\"21.4\",\"15\",\"SO\",\"24\",\"SO\","
            "\"0.0\",\"1015.2\",\"-0.4\",\"62\"\r\n",
            true },
        { "temperature not a number",
            "\"Madrid, Retiro\",\"25/05/2024 14:00\",\"n/d\",\"15\",\"SO\",\"24\",\"SO\","
            "\"0.0\",\"1015.2\",\"-0.4\",\"62\"\r\n",
            false },
        { "only empty fields after the name",
            "\"Madrid, Retiro\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_server.SetBody(head + c.row));
        Start("mad", m_server.Url(), m_folder.File("weather.ini"));
        ASSERT_TRUE(WaitForIdle());
        EXPECT_EQ(c.success, Status().Contains("Last update: ")) << Status();

        const UpdateSchedule::State state = m_frame->ScheduleState();
        ASSERT_TRUE(state.lastAttempt.has_value());
        EXPECT_EQ(c.success, state.lastSuccess.has_value());
        const Settings& settings = m_frame->CurrentSettings();
        ASSERT_EQ(5, settings.frequency);
        const auto ended = *state.lastAttempt;
        EXPECT_FALSE(UpdateSchedule::IsDue(settings, state, ended + 29s));
        EXPECT_EQ(!c.success, UpdateSchedule::IsDue(settings, state, ended + 30s));
        EXPECT_TRUE(UpdateSchedule::IsDue(settings, state, ended + 5min));

        ASSERT_TRUE(UiTest::DestroyAndWait(m_frame, 5s));
        m_frame = nullptr;
    }
}

// With keepLastGood on, a failure after a success leaves the page (and the
// export file) with the good values and says so; with it off, both show
// the failure.
TEST_F(MainFrameTest, KeepLastGoodKeepsThePageAfterAFailure)
{
    const struct {
        int keepMinutes;
        bool kept;
    } cases[] = { { 0, false }, { 10, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keepMinutes);
        ASSERT_TRUE(m_server.SetBody(kCsv));
        const wxString ini = m_folder.File(wxString::Format("keep-%d.ini", c.keepMinutes));
        Start("mad", m_server.Url(), ini, c.keepMinutes);
        ASSERT_TRUE(WaitForIdle());
        auto* html = dynamic_cast<wxHtmlWindow*>(m_frame->FindWindow("htmlWindow"));
        ASSERT_NE(nullptr, html);
        ASSERT_TRUE(html->ToText().Contains("21")) << html->ToText();
        const std::string good = ReadBytes(ini);

        ASSERT_TRUE(m_server.SetBody("\"Estaci\xF3n\",\"Fecha\"\r\n")); // the station is gone
        Command("Update");
        ASSERT_TRUE(WaitForIdle());
        // Kept values and their age come first, then the reason.
        EXPECT_EQ(c.kept, Status().StartsWith("Values kept")) << Status();
        EXPECT_TRUE(Status().Contains("Madrid, Retiro is not in the agency's file")) << Status();
        EXPECT_EQ(c.kept, html->ToText().Contains("Madrid, Retiro")) << html->ToText();
        EXPECT_EQ(c.kept, ReadBytes(ini) == good);
        EXPECT_EQ(c.kept ? TrayState::Stale : TrayState::Failed, m_frame->TrayIcon().State());

        ASSERT_TRUE(UiTest::DestroyAndWait(m_frame, 5s));
        m_frame = nullptr;
    }
}

// A result that no update of this window is waiting for changes nothing.
TEST_F(MainFrameTest, AResultWhileNoUpdateRunsIsDropped)
{
    Start("mad", m_server.Url(), m_folder.File("weather.ini"));
    ASSERT_TRUE(WaitForIdle());
    const wxString status = Status();
    const UpdateSchedule::State before = m_frame->ScheduleState();

    UpdateRound late;
    late.stations.emplace_back();
    late.stations.back().state = UpdateState::Failed;
    late.stations.back().reason = FailureReason::TimedOut;
    auto* event = new wxThreadEvent(EVT_UPDATE_FINISHED, wxID_ANY);
    event->SetPayload(late);
    static_cast<wxEvtHandler*>(m_frame)->QueueEvent(event);
    UiTest::PumpUntil([] { return false; }, 200ms);

    EXPECT_EQ(status, Status());
    EXPECT_TRUE(m_frame->ScheduleState().lastSuccess == before.lastSuccess);
    EXPECT_TRUE(m_frame->ScheduleState().lastAttempt == before.lastAttempt);
}

// Every update the window handles leaves one line in the log, and the Help
// menu has the entry that opens the log's folder.
TEST_F(MainFrameTest, EachUpdateIsLogged)
{
    const wxString log = UpdateLog::DefaultPath();
    const auto updateLines = [&log] {
        std::vector<std::string> lines;
        std::istringstream text(ReadBytes(log));
        for (std::string line; std::getline(text, line);) {
            if (line.find(" update ") != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    };
    const size_t before = updateLines().size();
    Start("mad", m_server.Url(), m_folder.File("weather.ini"));
    ASSERT_TRUE(WaitForIdle());
    Command("Update");
    ASSERT_TRUE(WaitForIdle());
    const std::vector<std::string> lines = updateLines();
    ASSERT_EQ(before + 2, lines.size()) << log;
    EXPECT_NE(std::string::npos, lines.back().find(" update ok ")) << lines.back();
    EXPECT_NE(wxNOT_FOUND, m_frame->GetMenuBar()->FindMenuItem("Help", "Open log folder"));
}

} // namespace
