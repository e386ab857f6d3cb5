// The main frame's Options command: the dialog it shows is answered by the
// framework's modal dialog hook instead of a user.
#include "ui/MainFrame.h"

#include "app/FileBytes.h"
#include "options/DOptions.h"
#include "weather/export/ExportFormat.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"
#include "ui/MemoryConfig.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Generous bound: only reached when the awaited thing never happens.
constexpr auto kWait = 20s;

const std::string MadridCsv = "\"Estaci\xF3n\",\"Fecha y hora oficial\",\"Temperatura (\xBA"
                              "C)\"\r\n"
                              "\"Madrid, Retiro\",\"13/05/2024 10:00\",\"18.2\",\"12\",\"N\","
                              "\"20\",\"N\",\"0.0\",\"940.1\",\"0.2\",\"44\"\r\n"
                              "\"Getafe\",\"13/05/2024 10:00\",\"19.0\",\"9\",\"NE\",\"15\","
                              "\"NE\",\"0.0\",\"944.0\",\"0.1\",\"40\"\r\n";

// Answers the options dialog with a button, after the test has acted on it
// as a user would. The dialog is never shown.
class ExpectOptions : public wxExpectModalBase<DOptions, ExpectOptions> {
public:
    ExpectOptions(int button, std::function<void(DOptions&)> act)
        : m_button(button)
        , m_act(std::move(act))
    {
    }

protected:
    int OnInvoked(DOptions* dialog) const override
    {
        m_act(*dialog);
        return m_button;
    }

private:
    int m_button;
    std::function<void(DOptions&)> m_act;
};

// Chooses File > Options as the menu does.
void ChooseOptions(MainFrame& frame)
{
    const int id = frame.GetMenuBar()->FindMenuItem("File", "Options");
    ASSERT_NE(wxNOT_FOUND, id);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
}

// Picks a region in the dialog's first choice as the user does, which
// downloads its stations, waits for them, then picks a station in the second.
void PickRegionAndStation(DOptions& dialog, const wxString& region, const wxString& station)
{
    auto* regions = dynamic_cast<wxChoice*>(dialog.FindWindow(StationPickerPanel::ID_REGION));
    ASSERT_NE(nullptr, regions);
    ASSERT_TRUE(regions->SetStringSelection(region));
    wxCommandEvent picked(wxEVT_CHOICE, StationPickerPanel::ID_REGION);
    picked.SetEventObject(regions);
    picked.SetInt(regions->GetSelection());
    regions->ProcessWindowEvent(picked);
    // The list comes from a worker thread.
    ASSERT_TRUE(UiTest::PumpUntil([&dialog] { return !dialog.IsLoadingStations(); }, kWait));

    auto* stations = dynamic_cast<wxChoice*>(dialog.FindWindow(StationPickerPanel::ID_STATION));
    ASSERT_NE(nullptr, stations);
    ASSERT_TRUE(stations->SetStringSelection(station));
}

void SetFrequency(DOptions& dialog, int minutes)
{
    auto* spin = dynamic_cast<wxSpinCtrl*>(dialog.FindWindow(DOptions::ID_FREQUENCY));
    ASSERT_NE(nullptr, spin);
    spin->SetValue(minutes);
}

wxString StatusText(MainFrame& frame)
{
    return frame.GetStatusBar()->GetStatusText(0);
}

// A frame on an in-memory store whose server is the loopback one; the
// export file, if any is written, lands in a scratch folder.
class MainFrameOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.IsRunning());
        ASSERT_TRUE(m_server.SetBody(MadridCsv));
    }

    // Builds the frame and waits for its first update to end.
    // Paths go in as written keys: in a store's text a Windows path's
    // backslashes would be read as escapes.
    void MakeFrame(
        const wxString& ini, const std::vector<std::pair<wxString, wxString>>& paths = {})
    {
        m_config = std::make_unique<MemoryConfig>(
            "[server]\nurl=" + wxString::FromUTF8(m_server.Url()) + "\n" + ini);
        for (const auto& [key, path] : paths)
            m_config->Config().Write(key, path);
        m_frame.reset(new MainFrame(nullptr, "CalyraWeather"));
        ASSERT_TRUE(UiTest::PumpUntil([this] { return !m_frame->IsUpdating(); }, kWait));
    }

    TestServer m_server;
    ScratchFolder m_folder;
    WorkingFolderChange m_workingFolder { m_folder.Path() };
    std::unique_ptr<MemoryConfig> m_config;
    UiTest::OwnedWindow<MainFrame> m_frame; // goes first
};

} // namespace

TEST_F(MainFrameOptionsTest, OkSavesAllEightKeysAndStartsAnUpdate)
{
    // An empty store: the first update had nothing to fetch.
    ASSERT_NO_FATAL_FAILURE(MakeFrame(""));
    EXPECT_EQ(0, m_server.RequestCount());

    wxTEST_DIALOG(ChooseOptions(*m_frame), ExpectOptions(wxID_OK, [](DOptions& dialog) {
        PickRegionAndStation(dialog, "Comunidad de Madrid", "Getafe");
        SetFrequency(dialog, 23);
    }));

    wxFileConfig& config = m_config->Config();
    for (const char* key : { SettingsKeys::ExportEnable, SettingsKeys::ExportFile,
             SettingsKeys::Region, SettingsKeys::Station, SettingsKeys::AutoUpdate,
             SettingsKeys::Frequency, SettingsKeys::Language, SettingsKeys::Units })
        EXPECT_TRUE(config.HasEntry(key)) << key;
    EXPECT_EQ("mad", config.Read(SettingsKeys::Region, ""));
    EXPECT_EQ("Getafe", config.Read(SettingsKeys::Station, ""));
    EXPECT_EQ(23, config.ReadLong(SettingsKeys::Frequency, 0));
    EXPECT_EQ("C", config.Read(SettingsKeys::Units, ""));
    EXPECT_EQ(0, config.ReadLong(SettingsKeys::Language, -1)) << "the system's language, as before";

    // The new station is fetched at once.
    EXPECT_TRUE(m_frame->IsUpdating());
    EXPECT_EQ("Downloading weather data...", StatusText(*m_frame));
    ASSERT_TRUE(UiTest::PumpUntil([this] { return !m_frame->IsUpdating(); }, kWait));
    EXPECT_EQ(2, m_server.RequestCount()) << "the station list, then the update";
    EXPECT_NE(std::string::npos, m_server.LastRequest().find("k=mad"));
    EXPECT_TRUE(StatusText(*m_frame).Contains("Last update: ")) << StatusText(*m_frame);
}

TEST_F(MainFrameOptionsTest, CancelSavesNothingAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(MakeFrame("[city]\nregion=mad\nstation=Getafe\n"
                                      "[update]\nfrequency=17\n"
                                      "[export]\nenable=0\n"));
    const wxString before = m_config->Text();
    const wxString status = StatusText(*m_frame);

    wxTEST_DIALOG(ChooseOptions(*m_frame), ExpectOptions(wxID_CANCEL, [](DOptions& dialog) {
        PickRegionAndStation(dialog, "Comunidad de Madrid", "Madrid, Retiro");
        SetFrequency(dialog, 23);
    }));

    EXPECT_EQ(before, m_config->Text());
    EXPECT_FALSE(m_frame->IsUpdating());
    EXPECT_EQ(status, StatusText(*m_frame));

    // The frame's own record is untouched too: the next opening shows it.
    Settings shown;
    wxTEST_DIALOG(ChooseOptions(*m_frame),
        ExpectOptions(wxID_CANCEL, [&shown](DOptions& dialog) { shown = dialog.GetSettings(); }));
    EXPECT_EQ("Getafe", shown.station);
    EXPECT_EQ(17, shown.frequency);
}

// Four stations become one: the dialog names the files no station writes
// any more and deletes them, or writes them once more with N/A values.
TEST_F(MainFrameOptionsTest, RemovedStationsFilesAreDeletedOrWrittenWithNoValues)
{
    for (const int answer : { wxID_YES, wxID_NO }) {
        SCOPED_TRACE(answer == wxID_YES ? "delete" : "keep");
        const wxString second = m_folder.File("second.ini");
        const wxString third = m_folder.File("third.ini");
        ASSERT_NO_FATAL_FAILURE(MakeFrame("[city]\nregion=mad\nstation=Getafe\n"
                                          "[station2]\nregion=mad\nstation=Getafe\n"
                                          "[station3]\nregion=mad\nstation=Getafe\n",
            { { "/export/file", m_folder.File("first.ini") }, { "/station2/exportFile", second },
                { "/station3/exportFile", third } }));
        ASSERT_TRUE(wxFileName::FileExists(second)) << "the first update wrote it";
        ASSERT_TRUE(wxFileName::FileExists(third));

        wxTEST_DIALOG(ChooseOptions(*m_frame),
            ExpectOptions(wxID_OK,
                [](DOptions& dialog) {
                    while (dialog.Stations()->StationCount() > 1) {
                        dialog.Stations()->Select(1);
                        wxCommandEvent clicked(wxEVT_BUTTON, StationsPanel::ID_REMOVE);
                        wxWindow* remove = dialog.FindWindow(StationsPanel::ID_REMOVE);
                        clicked.SetEventObject(remove);
                        remove->ProcessWindowEvent(clicked);
                    }
                }),
            wxExpectModal<wxMessageDialog>(answer).Describe("the question about the files"));
        ASSERT_TRUE(UiTest::PumpUntil([this] { return !m_frame->IsUpdating(); }, kWait));
        for (const wxString& file : { second, third }) {
            if (answer == wxID_YES) {
                EXPECT_FALSE(wxFileName::FileExists(file)) << file;
                continue;
            }
            std::string bytes;
            ASSERT_TRUE(ReadFileBytes(file, bytes));
            EXPECT_EQ(ExportFileBytes(Observation()), bytes);
            EXPECT_EQ(std::string::npos, bytes.find("Getafe")) << bytes;
        }
        EXPECT_TRUE(wxFileName::FileExists(m_folder.File("first.ini")));
        m_frame.reset();
        m_config.reset(); // the store goes before the next one takes its place
    }
}
