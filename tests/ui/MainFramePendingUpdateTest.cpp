// New settings confirmed while an update runs take effect as soon as that
// update ends, not `frequency` minutes later.
#include "ui/MainFrame.h"

#include "options/DOptions.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"
#include "ui/MemoryConfig.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/testing.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

constexpr auto kWait = 30s;

// A header and the station's row: the trickling answer stays short (a few
// seconds), and the options dialog lists the station.
const std::string kRow = "\"Estaci\xF3n\"\r\n"
                         "\"Madrid, Retiro\",\"13/05/2024 10:00\",\"18.2\",\"12\",\"N\",\"20\","
                         "\"N\",\"0.0\",\"940.1\",\"0.2\",\"44\"\r\n";

// Answers the options dialog with OK after setting the given settings in it.
class ConfirmOptions : public wxExpectModalBase<DOptions, ConfirmOptions> {
public:
    explicit ConfirmOptions(std::function<void(DOptions&)> act)
        : m_act(std::move(act))
    {
    }

protected:
    int OnInvoked(DOptions* dialog) const override
    {
        m_act(*dialog);
        return wxID_OK;
    }

private:
    std::function<void(DOptions&)> m_act;
};

} // namespace

TEST(MainFramePendingUpdate, OkDuringAnUpdateRunsOneMoreWithTheNewSettings)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kRow));
    ScratchFolder folder;
    MemoryConfig config("[server]\nurl=" + wxString::FromUTF8(server.Url())
        + "\n[city]\nregion=trickle\nstation=Madrid, Retiro\n");
    // Written, not parsed: a Windows path's backslashes would read as escapes.
    config.Config().Write(SettingsKeys::ExportFile, folder.File("old.ini"));

    // The first update trickles in; the dialog was opened before it started
    // (as when the timer starts one behind the open dialog).
    UiTest::OwnedWindow<MainFrame> frame(new MainFrame(nullptr, "CalyraWeather"));
    ASSERT_TRUE(frame->IsUpdating());
    const int id = frame->GetMenuBar()->FindMenuItem("File", "Options");
    ASSERT_NE(wxNOT_FOUND, id);
    wxCommandEvent choose(wxEVT_MENU, id);
    wxTEST_DIALOG(frame->ProcessWindowEvent(choose), ConfirmOptions([&folder](DOptions& dialog) {
        Settings settings = dialog.GetSettings();
        settings.region = "mad";
        settings.station = "Madrid, Retiro";
        settings.exportFile = folder.File("new.ini");
        dialog.SetSettings(settings);
    }));

    // Saved at once, applied once the running update has ended.
    EXPECT_EQ("mad", config.Config().Read(SettingsKeys::Region, ""));
    EXPECT_TRUE(frame->IsUpdating());
    EXPECT_TRUE(frame->IsUpdatePending());
    EXPECT_FALSE(wxFileExists(folder.File("new.ini")));

    ASSERT_TRUE(UiTest::PumpUntil(
        [&frame] { return !frame->IsUpdating() && !frame->IsUpdatePending(); }, kWait));
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("old.ini")).find("location=Madrid, Retiro"))
        << "the first update ends as it began: " << ReadBytes(folder.File("old.ini"));
    EXPECT_NE(std::string::npos, ReadBytes(folder.File("new.ini")).find("location=Madrid, Retiro"));
    EXPECT_NE(std::string::npos, server.LastRequest().find("k=mad"));
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).Contains("Last update: "))
        << frame->GetStatusBar()->GetStatusText(0);
}

// Once the user has confirmed settings of their own, the notice that the
// damaged ones were set aside has done its job.
TEST(MainFramePendingUpdate, OkInOptionsEndsTheStartupNotice)
{
    MemoryConfig config("[export]\nenable=0\n");
    UiTest::OwnedWindow<MainFrame> frame(new MainFrame(nullptr, "CalyraWeather"));
    ASSERT_TRUE(UiTest::PumpUntil([&frame] { return !frame->IsUpdating(); }, kWait));
    frame->SetNotice("The settings file was damaged");
    ASSERT_TRUE(
        frame->GetStatusBar()->GetStatusText(0).StartsWith("The settings file was damaged"));

    const int id = frame->GetMenuBar()->FindMenuItem("File", "Options");
    wxCommandEvent choose(wxEVT_MENU, id);
    wxTEST_DIALOG(frame->ProcessWindowEvent(choose), ConfirmOptions([](DOptions&) {}));
    ASSERT_TRUE(UiTest::PumpUntil([&frame] { return !frame->IsUpdating(); }, kWait));
    EXPECT_FALSE(frame->GetStatusBar()->GetStatusText(0).Contains("damaged"))
        << frame->GetStatusBar()->GetStatusText(0);
}
