#include "ui/MainFrame.h"

#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/statusbr.h>

#include <memory>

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
    MainFrame* Start(const wxString& region, const wxString& server, const wxString& exportFile)
    {
        wxStringInputStream empty("");
        auto* config = new wxFileConfig(empty);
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
    bool FileMenuEnabled() const { return m_frame->GetMenuBar()->IsEnabledTop(0); }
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
    EXPECT_FALSE(FileMenuEnabled());

    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(Status().StartsWith("Last update: ")) << Status();
    EXPECT_TRUE(FileMenuEnabled());
    auto* html = dynamic_cast<wxHtmlWindow*>(m_frame->FindWindow("htmlWindow"));
    ASSERT_NE(nullptr, html);
    EXPECT_TRUE(html->ToText().Contains("Madrid, Retiro")) << html->ToText();
    EXPECT_NE(std::string::npos, ReadBytes(m_folder.File("weather.ini")).find("location=Madrid, Retiro"));
}

TEST_F(MainFrameTest, UnreachableServerReportsAnError)
{
    Start("mad", "http://127.0.0.1:1", m_folder.File("weather.ini"));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ("Error downloading weather data", Status());
    EXPECT_TRUE(FileMenuEnabled());
}

TEST_F(MainFrameTest, ExportFailureIsShownAfterTheUpdateText)
{
    Start("mad", m_server.Url(), m_folder.Path() + "/no-such-folder/weather.ini");
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(Status().StartsWith("Last update: ")) << Status();
    EXPECT_TRUE(Status().EndsWith("Could not write the export file")) << Status();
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
    EXPECT_FALSE(FileMenuEnabled());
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
    EXPECT_EQ("Error downloading weather data", Status());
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
    m_frame->Close(false);
    ASSERT_TRUE(UiTest::PumpUntil([] { return wxTopLevelWindows.empty(); }, 10s));
    m_frame = nullptr;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s); // far below the 60 s time-out
    UiTest::PumpUntil([] { return false; }, 300ms); // a stray result would arrive now
}

} // namespace
