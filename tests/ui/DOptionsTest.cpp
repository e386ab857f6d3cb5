// The options dialog against the loopback server, with a region catalogue of
// the test's own.
#include "options/DOptions.h"
#include "options/ConnectionPanel.h"
#include "options/OutputsPanel.h"
#include "options/StationCodePanel.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/taskbar.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "weather/stations/StationListWorker.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The agency's CSV as it arrives: ISO-8859-1, CR LF line ends.
const std::string Header = "\"Estaci\xF3n\",\"Fecha y hora oficial\",\"Temperatura (\xBA"
                           "C)\"\r\n";
const std::string MadridCsv = "Actualizado: 13/05/2024 10:00 hora oficial\r\n" + Header
    + "\"Madrid, Retiro\",\"13/05/2024 10:00\",\"18.2\"\r\n"
      "\"Getafe\",\"13/05/2024 10:00\",\"19.0\"\r\n";

// Generous bound: only reached when the awaited thing never happens.
constexpr auto kWait = 20s;

// Codes the loopback server takes as an ordinary answer (mad, and tol for a
// second region), as an order to fail (status-500), and as slow answers.
const std::string Catalogue = "mad=Comunidad de Madrid\n"
                              "status-500=Broken Region\n"
                              "stall-before-status=Silent Region\n"
                              "tol=Toledo\n"
                              "trickle=Slow Region\n";

// A running server, a catalogue file, and a dialog made on them.
class DOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.IsRunning());
        ASSERT_TRUE(m_server.SetBody(MadridCsv));
        ASSERT_TRUE(WriteBytes(m_folder.File("regions.ini"), Catalogue));
    }

    ServerConfig Server() const
    {
        ServerConfig server;
        server.url = wxString::FromUTF8(m_server.Url());
        return server;
    }

    std::unique_ptr<DOptions> MakeDialog(const ServerConfig& server)
    {
        return std::make_unique<DOptions>(nullptr, server, wxID_ANY, "Options", wxDefaultPosition,
            wxDefaultSize, wxDEFAULT_DIALOG_STYLE, m_folder.File("regions.ini"));
    }
    std::unique_ptr<DOptions> MakeDialog() { return MakeDialog(Server()); }

    // Fills the dialog and waits for the station list to arrive.
    static void Fill(DOptions& dialog, const Settings& settings)
    {
        dialog.SetSettings(settings);
        ASSERT_TRUE(UiTest::PumpUntil([&dialog] { return !dialog.IsLoadingStations(); }, kWait));
    }

    TestServer m_server;
    ScratchFolder m_folder;
};

Settings Stored()
{
    Settings stored;
    stored.autoUpdate = false;
    stored.frequency = 17;
    stored.exportEnable = false;
    stored.exportFile = "/srv/playout/weather.ini";
    stored.region = "mad";
    stored.station = "Getafe";
    stored.language = 57;
    stored.units = "F";
    stored.keepLastGood = 45;
    stored.extendedExport = true;
    OutputSettings output;
    output.templateName = "/srv/templates/news.txt";
    output.file = "news.txt";
    output.encoding = "windows-1252";
    output.lineEnd = "lf";
    output.language = 43;
    stored.outputs = { output };
    output.templateName = "json";
    output.file = "news.json"; // two outputs never share a file
    output.encoding = "utf-16"; // not offered: given back as stored
    stored.outputs.push_back(output);
    return stored;
}

// The controls of one kind under window, in creation (tab) order, at any
// depth: the group boxes and panels hold them.
template <class Control> void CollectControls(wxWindow* window, std::vector<Control*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child))
            found.push_back(control);
        CollectControls(child, found);
    }
}

// The station and settings pages' controls of one kind, in creation (tab)
// order; the outputs have their own tests.
template <class Control> std::vector<Control*> Controls(wxWindow* dialog)
{
    std::vector<Control*> found;
    for (wxWindow* top : dialog->GetChildren()) {
        auto* book = dynamic_cast<wxBookCtrlBase*>(top);
        if (!book) {
            CollectControls(top, found);
            continue;
        }
        for (size_t page = 0; page < book->GetPageCount(); ++page)
            if (!dynamic_cast<OutputsPanel*>(book->GetPage(page)))
                CollectControls(book->GetPage(page), found);
    }
    return found;
}

// The choices are source, region, station, language.
wxChoice* SourceChoice(wxWindow* dialog)
{
    return Controls<wxChoice>(dialog).at(0);
}
wxChoice* RegionChoice(wxWindow* dialog)
{
    return Controls<wxChoice>(dialog).at(1);
}
wxChoice* StationChoice(wxWindow* dialog)
{
    return Controls<wxChoice>(dialog).at(2);
}
wxChoice* LanguageChoice(wxWindow* dialog)
{
    return Controls<wxChoice>(dialog).at(3);
}

std::vector<wxString> Items(wxChoice* choice)
{
    std::vector<wxString> items;
    for (const wxString& item : choice->GetStrings())
        items.push_back(item);
    return items;
}

// The panel's label whose text starts so, or nullptr.
wxStaticText* LabelStartingWith(wxWindow* dialog, const wxString& start)
{
    for (wxStaticText* label : Controls<wxStaticText>(dialog))
        if (label->GetLabelText().StartsWith(start))
            return label;
    return nullptr;
}

wxCheckBox* CheckBoxLabelled(wxWindow* dialog, const wxString& label)
{
    for (wxCheckBox* box : Controls<wxCheckBox>(dialog))
        if (box->GetLabel() == label)
            return box;
    ADD_FAILURE() << "no check box " << label;
    return nullptr;
}

wxButton* ButtonLabelled(wxWindow* dialog, const wxString& label)
{
    for (wxButton* button : Controls<wxButton>(dialog))
        if (button->GetLabel() == label)
            return button;
    return nullptr;
}

// Brings the notebook page that holds window to the front.
void ShowPageOf(wxWindow* window)
{
    for (wxWindow* page = window; page && page->GetParent(); page = page->GetParent()) {
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(page->GetParent())) {
            book->SetSelection(static_cast<size_t>(book->FindPage(page)));
            return;
        }
    }
}

// Sends the event a user's pick in a choice sends.
void Pick(wxChoice* choice, const wxString& entry)
{
    ASSERT_TRUE(choice->SetStringSelection(entry)) << entry;
    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetEventObject(choice);
    picked.SetInt(choice->GetSelection());
    choice->ProcessWindowEvent(picked);
}

void Click(wxButton* button)
{
    wxCommandEvent clicked(wxEVT_BUTTON, button->GetId());
    clicked.SetEventObject(button);
    button->ProcessWindowEvent(clicked);
}

} // namespace

TEST_F(DOptionsTest, GivesBackWhatItWasGivenWithUnitsAlwaysCelsius)
{
    auto dialog = MakeDialog();
    const Settings stored = Stored();
    ASSERT_NO_FATAL_FAILURE(Fill(*dialog, stored));

    const Settings shown = dialog->GetSettings();
    EXPECT_EQ(stored.autoUpdate, shown.autoUpdate);
    EXPECT_EQ(stored.frequency, shown.frequency);
    EXPECT_EQ(stored.exportEnable, shown.exportEnable);
    EXPECT_EQ(stored.exportFile, shown.exportFile);
    EXPECT_EQ(stored.region, shown.region);
    EXPECT_EQ(stored.station, shown.station);
    EXPECT_EQ(stored.language, shown.language);
    EXPECT_EQ(stored.keepLastGood, shown.keepLastGood);
    EXPECT_EQ(stored.extendedExport, shown.extendedExport);
    EXPECT_EQ(stored.outputs, shown.outputs);
    EXPECT_EQ("C", shown.units) << "not shown, so never taken from the record";
    EXPECT_EQ(1, m_server.RequestCount());
    EXPECT_NE(std::string::npos, m_server.LastRequest().find("k=mad"));
    EXPECT_EQ("", dialog->StationListNote()) << "nothing to explain";

    // The opposite values, so that no control merely keeps its start state.
    Settings other = stored;
    other.autoUpdate = true;
    other.exportEnable = true;
    other.frequency = 42;
    other.station = "Madrid, Retiro";
    other.keepLastGood = 0;
    other.extendedExport = false;
    other.outputs.clear();
    ASSERT_NO_FATAL_FAILURE(Fill(*dialog, other));
    const Settings again = dialog->GetSettings();
    EXPECT_TRUE(again.autoUpdate);
    EXPECT_TRUE(again.exportEnable);
    EXPECT_EQ(42, again.frequency);
    EXPECT_EQ("Madrid, Retiro", again.station);
    EXPECT_EQ(0, again.keepLastGood);
    EXPECT_FALSE(again.extendedExport);
    EXPECT_TRUE(again.outputs.empty());
}

// The line rules themselves are the station list's own tests; these check
// that the dialog lists what the wire brings, decoded, in CSV order.
TEST_F(DOptionsTest, ListsTheStationsOfTheRegionInCsvOrder)
{
    const struct {
        const char* what;
        std::string body;
        std::vector<wxString> expected;
    } cases[] = {
        { "quoted names with commas, lines before the header skipped",
            "\"Before\",\"1\"\r\n" + Header
                + "\"Zamora, Centro\",\"1\"\r\n\"\xC1vila\",\"2\"\r\n\"Alcal\xE1\",\"3\"\r\n",
            { "Zamora, Centro", wxString::FromUTF8("Ávila"), wxString::FromUTF8("Alcalá") } },
        { "no quote: all but the first character",
            Header + "XPlain, name,1\r\n\"Quoted\",\"2\"\r\n", { "Plain, name,1", "Quoted" } },
        { "a second header is a station named after it", Header + "\"A\"\r\n" + Header,
            { "A", wxString::FromUTF8("Estación") } },
        { "no header: nothing", "\"A\",\"1\"\r\n\"B\",\"2\"\r\n", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_server.SetBody(c.body));
        auto dialog = MakeDialog();
        Settings stored = Stored();
        stored.station.clear(); // nothing to keep
        ASSERT_NO_FATAL_FAILURE(Fill(*dialog, stored));
        EXPECT_EQ(c.expected, Items(StationChoice(dialog.get())));
        EXPECT_EQ(wxNOT_FOUND, StationChoice(dialog.get())->GetSelection());
    }
}

TEST_F(DOptionsTest, StationMatchedWithoutRegardToCaseAndReturnedAsDownloaded)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.station = "madrid, RETIRO";
    ASSERT_NO_FATAL_FAILURE(Fill(*dialog, stored));

    EXPECT_EQ(
        (std::vector<wxString> { "Madrid, Retiro", "Getafe" }), Items(StationChoice(dialog.get())));
    EXPECT_EQ(0, StationChoice(dialog.get())->GetSelection());
    EXPECT_EQ("Madrid, Retiro", dialog->GetSettings().station);
}

// Whatever goes wrong with the lists, OK gives back the stored region and
// station, and one line says why the list is short.
TEST_F(DOptionsTest, KeepsTheStoredRegionAndStationWhenTheListsLackThem)
{
    struct Case {
        const char* what;
        const char* region;
        const char* station;
        std::string body;
        bool serverUp;
        std::vector<wxString> stations; // as listed afterwards
        const char* note; // part of the line under the station
        bool retry; // whether Retry is offered
        int requests;
    };
    const Case cases[] = {
        { "error status", "status-500", "Getafe", MadridCsv, true, { "Getafe" }, "HTTP 500", true,
            1 },
        { "no server listening", "mad", "Getafe", MadridCsv, false, { "Getafe" },
            "could not be downloaded", true, 0 },
        // A page at the plain address: the named one is asked too.
        { "not the agency's file", "mad", "Getafe", "<html>Maintenance</html>\r\n", true,
            { "Getafe" }, "could not be downloaded", true, 2 },
        { "station no longer listed", "mad", "Closed Station", MadridCsv, true,
            { "Madrid, Retiro", "Getafe", "Closed Station" },
            "\"Closed Station\" is not in the downloaded list", false, 1 },
        { "region not in the catalogue", "zzz", "Getafe", MadridCsv, true, { "Getafe" },
            "no region \"zzz\"", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestServer server; // counts this case's requests only
        ASSERT_TRUE(server.SetBody(c.body));
        ServerConfig config;
        config.url = wxString::FromUTF8(server.Url());
        if (!c.serverUp) {
            TestServer gone; // its port is closed once it ends
            config.url = wxString::FromUTF8(gone.Url());
        }
        auto dialog = MakeDialog(config);
        Settings stored = Stored();
        stored.region = c.region;
        stored.station = c.station;
        ASSERT_NO_FATAL_FAILURE(Fill(*dialog, stored));

        EXPECT_EQ(c.stations, Items(StationChoice(dialog.get())));
        const Settings shown = dialog->GetSettings();
        EXPECT_EQ(stored.region, shown.region);
        EXPECT_EQ(stored.station, shown.station);
        EXPECT_NE(wxNOT_FOUND, dialog->StationListNote().Find(c.note)) << dialog->StationListNote();
        wxButton* retry = ButtonLabelled(dialog.get(), "Retry");
        ASSERT_NE(nullptr, retry);
        EXPECT_EQ(c.retry, retry->IsEnabled());
        EXPECT_EQ(c.requests, server.RequestCount());
    }
}

// Without a usable region file the dialog says why: missing, or bytes that
// are no text (a UTF-16 mark before an odd byte).
TEST_F(DOptionsTest, WithoutARegionFileTheDialogSaysWhy)
{
    ASSERT_TRUE(WriteBytes(m_folder.File("odd.ini"),
        "\xFF\xFE"
        "a"));
    const struct {
        const char* file;
        const char* note;
    } cases[] = {
        { "missing.ini", "The region list missing.ini is missing or empty." },
        { "odd.ini", "The region list odd.ini cannot be read as text." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto dialog = std::make_unique<DOptions>(nullptr, Server(), wxID_ANY, "Options",
            wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, m_folder.File(c.file));
        Settings stored = Stored();
        stored.region.clear();
        stored.station.clear();
        ASSERT_NO_FATAL_FAILURE(Fill(*dialog, stored));
        EXPECT_TRUE(Items(RegionChoice(dialog.get())).empty());
        EXPECT_EQ(c.note, dialog->StationListNote());
    }
    EXPECT_EQ(0, m_server.RequestCount());
}

TEST_F(DOptionsTest, RetryDownloadsTheListAgainWithoutClosing)
{
    ASSERT_TRUE(m_server.SetBody("<html>Maintenance</html>\r\n"));
    auto dialog = MakeDialog();
    ASSERT_NO_FATAL_FAILURE(Fill(*dialog, Stored()));
    ASSERT_EQ(std::vector<wxString> { "Getafe" }, Items(StationChoice(dialog.get())));
    wxButton* retry = ButtonLabelled(dialog.get(), "Retry");
    ASSERT_NE(nullptr, retry);
    ASSERT_TRUE(retry->IsEnabled());

    ASSERT_TRUE(m_server.SetBody(MadridCsv)); // the agency is back
    Click(retry);
    EXPECT_TRUE(dialog->IsLoadingStations());
    EXPECT_FALSE(retry->IsEnabled()) << "one download at a time";
    ASSERT_TRUE(UiTest::PumpUntil([&] { return !dialog->IsLoadingStations(); }, kWait));

    EXPECT_EQ(
        (std::vector<wxString> { "Madrid, Retiro", "Getafe" }), Items(StationChoice(dialog.get())));
    EXPECT_EQ("Getafe", dialog->GetSettings().station);
    EXPECT_EQ("", dialog->StationListNote());
    // The page at both of the region's addresses, then the file at the first.
    EXPECT_EQ(3, m_server.RequestCount());
}

// A server that never answers, or answers three bytes at a time: the dialog
// runs its own event loop meanwhile, says what it is doing, keeps the stored
// station for OK, and Cancel ends it at once; the download then stops.
TEST_F(DOptionsTest, ListDownloadLeavesTheDialogResponsiveAndCancellable)
{
    // Long enough that trickling all of it would take minutes.
    std::string longCsv = MadridCsv;
    for (int i = 0; i < 100; ++i)
        longCsv += "\"Filler " + std::to_string(i) + "\",\"13/05/2024 10:00\",\"10.0\"\r\n";
    ASSERT_TRUE(m_server.SetBody(longCsv));

    for (const char* region : { "stall-before-status", "trickle" }) {
        SCOPED_TRACE(region);
        auto dialog = MakeDialog();
        Settings stored = Stored();
        stored.region = region;
        dialog->SetSettings(stored);
        ASSERT_TRUE(dialog->IsLoadingStations());

        bool sawProgress = false;
        Settings duringDownload;
        wxTimer ticks; // fires only while the dialog's loop runs
        int tickCount = 0;
        ticks.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (++tickCount < 3)
                return;
            ticks.Stop();
            sawProgress = dialog->IsLoadingStations()
                && dialog->StationListNote() == "Downloading the station list...";
            duringDownload = dialog->GetSettings();
            wxButton* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
            ASSERT_NE(nullptr, cancel);
            Click(cancel);
        });
        ticks.Start(100);
        EXPECT_EQ(wxID_CANCEL, dialog->ShowModal());
        ticks.Stop();

        EXPECT_TRUE(sawProgress);
        EXPECT_EQ(region, duringDownload.region);
        EXPECT_EQ("Getafe", duringDownload.station) << "OK while loading keeps the station";
        dialog.reset();
        // Ends once the worker has closed its connection.
        EXPECT_LT(m_server.BytesSent(), static_cast<long long>(longCsv.size()) / 2);
    }
}

// A list that arrives after the user picked another region is dropped: its
// generation is no longer the current one, even when the region is the same.
TEST_F(DOptionsTest, LateListForAnEarlierPickIsDropped)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.region = "trickle";
    stored.station.clear();
    dialog->SetSettings(stored);
    ASSERT_TRUE(dialog->IsLoadingStations());

    // The user picks Madrid before the slow list came.
    Pick(RegionChoice(dialog.get()), "Comunidad de Madrid");
    ASSERT_TRUE(UiTest::PumpUntil([&] { return !dialog->IsLoadingStations(); }, kWait));
    const std::vector<wxString> madrid { "Madrid, Retiro", "Getafe" };
    ASSERT_EQ(madrid, Items(StationChoice(dialog.get())));
    StationChoice(dialog.get())->SetSelection(1);

    for (const char* region : { "trickle", "mad" }) {
        SCOPED_TRACE(region);
        StationListResult late;
        late.generation = 0; // never the current one: counting starts at 1
        late.regionCode = region;
        late.names = { "Stale" };
        wxThreadEvent event(EVT_STATION_LIST);
        event.SetPayload(late);
        dialog->Picker()->ProcessWindowEvent(event);
        EXPECT_EQ(madrid, Items(StationChoice(dialog.get())));
        EXPECT_EQ("Getafe", dialog->GetSettings().station);
        EXPECT_EQ("mad", dialog->GetSettings().region);
    }
}

TEST_F(DOptionsTest, FrequencyShownWithinOneToSixty)
{
    const struct {
        int stored;
        int shown;
    } cases[] = { { 0, 1 }, { -3, 1 }, { 1, 1 }, { 60, 60 }, { 99, 60 } };
    auto dialog = MakeDialog();
    auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(DOptions::ID_FREQUENCY));
    ASSERT_NE(nullptr, spin);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings stored = Stored();
        stored.region.clear();
        stored.frequency = c.stored;
        dialog->SetSettings(stored);
        EXPECT_EQ(c.shown, spin->GetValue());
        EXPECT_EQ(c.shown, dialog->GetSettings().frequency);
    }
}

// "Close to the tray" only where there is a tray; without one the box is
// greyed out and the stored choice is kept for a desktop that has one.
TEST_F(DOptionsTest, CloseToTrayNeedsATray)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.closeToTray = true;
    ASSERT_NO_FATAL_FAILURE(Fill(*dialog, stored));
    wxCheckBox* closeToTray = CheckBoxLabelled(dialog.get(), "Close to the tray (updates go on)");
    ASSERT_NE(nullptr, closeToTray);
    const bool tray = wxTaskBarIcon::IsAvailable();
    EXPECT_EQ(tray, closeToTray->IsEnabled());
    EXPECT_EQ(tray, closeToTray->GetValue());
    EXPECT_TRUE(dialog->GetSettings().closeToTray);
    if (tray) {
        closeToTray->SetValue(false);
        EXPECT_FALSE(dialog->GetSettings().closeToTray);
    }
}

TEST_F(DOptionsTest, ClearedCheckBoxesDisableTheirControlsAtIdleTime)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.autoUpdate = true;
    stored.exportEnable = true;
    ASSERT_NO_FATAL_FAILURE(Fill(*dialog, stored));
    // Update-UI events reach shown windows only.
    dialog->Show();
    UiTest::Pump();

    ASSERT_EQ(5u, Controls<wxCheckBox>(dialog.get()).size());
    wxCheckBox* autoUpdate = CheckBoxLabelled(dialog.get(), "Update automatically");
    wxCheckBox* exportEnable = CheckBoxLabelled(dialog.get(), "Enable export");
    wxCheckBox* extended = CheckBoxLabelled(dialog.get(), "Add status lines to the export file");
    ASSERT_TRUE(autoUpdate && exportEnable && extended);
    wxWindow* spin = dialog->FindWindow(DOptions::ID_FREQUENCY);
    auto* picker = dynamic_cast<wxFilePickerCtrl*>(dialog->FindWindow(DOptions::ID_EXPORT_FILE));
    ASSERT_NE(nullptr, spin);
    ASSERT_NE(nullptr, picker);

    const struct {
        bool autoUpdate;
        bool exportEnable;
    } states[]
        = { { true, true }, { false, true }, { true, false }, { false, false }, { true, true } };
    for (const auto& s : states) {
        SCOPED_TRACE(testing::Message() << s.autoUpdate << s.exportEnable);
        autoUpdate->SetValue(s.autoUpdate);
        exportEnable->SetValue(s.exportEnable);
        // As the user looks at each page: update-UI events skip hidden pages.
        ShowPageOf(picker);
        UiTest::Pump();
        EXPECT_EQ(s.exportEnable, picker->IsEnabled());
        EXPECT_EQ(s.exportEnable, picker->GetTextCtrl()->IsEnabled());
        EXPECT_EQ(s.exportEnable, picker->GetPickerCtrl()->IsEnabled());
        ShowPageOf(spin);
        UiTest::Pump();
        EXPECT_EQ(s.autoUpdate, spin->IsEnabled());
        EXPECT_EQ(s.exportEnable, extended->IsEnabled()) << "one station: its export alone";
        // Disabled controls still give their values.
        const Settings shown = dialog->GetSettings();
        EXPECT_EQ(s.autoUpdate, shown.autoUpdate);
        EXPECT_EQ(stored.frequency, shown.frequency);
        EXPECT_EQ(s.exportEnable, shown.exportEnable);
        EXPECT_EQ(stored.exportFile, shown.exportFile);
        EXPECT_EQ(stored.extendedExport, shown.extendedExport);
    }
    dialog->Hide();
}

// Keeping on proposes twice the frequency; a limit no longer than the
// frequency is pointed out.
TEST_F(DOptionsTest, KeepingLastGoodValuesProposesTwiceTheFrequencyAndWarnsWhenTooShort)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.region.clear();
    stored.frequency = 7;
    stored.keepLastGood = 0;
    dialog->SetSettings(stored);
    auto* keep = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(DOptions::ID_KEEP_LAST_GOOD));
    ASSERT_NE(nullptr, keep);
    const wxString warning = "Not longer than the update frequency";
    EXPECT_EQ(nullptr, LabelStartingWith(dialog.get(), warning));

    const auto change = [&](int value) {
        keep->SetValue(value);
        wxSpinEvent changed(wxEVT_SPINCTRL, keep->GetId());
        changed.SetEventObject(keep);
        changed.SetPosition(value);
        keep->ProcessWindowEvent(changed);
    };
    change(1); // the arrow up from off
    EXPECT_EQ(14, keep->GetValue());
    EXPECT_EQ(14, dialog->GetSettings().keepLastGood);
    EXPECT_EQ(nullptr, LabelStartingWith(dialog.get(), warning));

    change(7); // as long as the frequency: said
    EXPECT_EQ(7, keep->GetValue());
    EXPECT_NE(nullptr, LabelStartingWith(dialog.get(), warning));
    change(0);
    EXPECT_EQ(nullptr, LabelStartingWith(dialog.get(), warning));

    stored.keepLastGood = 3; // stored that way: said at once
    dialog->SetSettings(stored);
    EXPECT_NE(nullptr, LabelStartingWith(dialog.get(), warning));
}

TEST_F(DOptionsTest, SaysWhereTheExportFileIsWritten)
{
    // A relative path lies in the per-user data folder, never in the
    // working folder; an absolute one is shown as it is.
    ScratchFolder data;
    ScratchFolder working;
#ifdef __WINDOWS__
    ScopedEnv base("LOCALAPPDATA", data.Path());
    const wxString dataFolder = data.File("CalyraWeather");
#else
    ScopedEnv base("XDG_DATA_HOME", data.Path());
    const wxString dataFolder = data.File("calyraweather");
#endif
    WorkingFolderChange cwd(working.Path());
    auto dialog = MakeDialog();
    const wxString sep(wxFILE_SEP_PATH);
    const struct {
        wxString path;
        wxString note;
    } cases[] = {
        { "weather.ini", "Written to " + dataFolder + sep + "weather.ini" },
        { "out" + sep + "w.ini", "Written to " + dataFolder + sep + "out" + sep + "w.ini" },
        { m_folder.File("weather.ini"), "Written to " + m_folder.File("weather.ini") },
        { "", "" },
    };
    auto* picker = dynamic_cast<wxFilePickerCtrl*>(dialog->FindWindow(DOptions::ID_EXPORT_FILE));
    ASSERT_NE(nullptr, picker);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Settings stored = Stored();
        stored.region.clear();
        stored.exportFile = c.path;
        dialog->SetSettings(stored);
        wxStaticText* note = LabelStartingWith(dialog.get(), "Written to ");
        EXPECT_EQ(c.note, note ? note->GetLabelText() : wxString());

        // Typed into the field, as the user does.
        dialog->SetSettings(Settings());
        picker->GetTextCtrl()->SetValue(c.path);
        note = LabelStartingWith(dialog.get(), "Written to ");
        EXPECT_EQ(c.note, note ? note->GetLabelText() : wxString());
    }
}

// The built catalogues lie beside the test program as beside the program.
TEST_F(DOptionsTest, LanguageInUseIsPreselectedAndSystemLanguageOffered)
{
    auto dialog = MakeDialog();
    wxChoice* languages = LanguageChoice(dialog.get());
    const std::vector<wxString> names = Items(languages);
    ASSERT_GE(names.size(), 2u);
    EXPECT_TRUE(names.front().StartsWith("System language")) << names.front();
    EXPECT_EQ("English", names.back());
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "English"));
    // Each in its own language, once.
    for (const char* installed : { "Euskara", "Català", "Galego", "Español" })
        EXPECT_EQ(1, std::count(names.begin(), names.end(), wxString::FromUTF8(installed)))
            << installed;
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "Spanish (Modern)"));

    const struct {
        const char* what;
        int stored;
        const char* shown; // the start of the selected entry
        bool extraEntry;
    } cases[] = {
        { "the system's, which an absent key means", 0, "System language", false },
        { "English", 57, "English", false },
        { "installed", 179, "Español", false },
        { "installed", 43, "Català", false },
        { "known but without a catalogue", 59, "English (U.S.)", true },
        { "unknown number", 999, "Language 999", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings stored = Stored();
        stored.region.clear(); // no download needed
        stored.language = c.stored;
        dialog->SetSettings(stored);
        EXPECT_TRUE(languages->GetStringSelection().StartsWith(wxString::FromUTF8(c.shown)))
            << languages->GetStringSelection();
        EXPECT_EQ(c.stored, dialog->GetSettings().language) << "OK changes nothing";
        EXPECT_EQ(names.size() + (c.extraEntry ? 1 : 0), languages->GetCount());
    }
    EXPECT_EQ(0, m_server.RequestCount());
}

TEST_F(DOptionsTest, ChangingTheLanguageSaysItTakesEffectAtTheNextStart)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.region.clear();
    stored.language = 0;
    dialog->SetSettings(stored);
    const wxString note = "The new language takes effect at the next start.";
    EXPECT_EQ(nullptr, LabelStartingWith(dialog.get(), note));

    wxChoice* languages = LanguageChoice(dialog.get());
    Pick(languages, wxString::FromUTF8("Español"));
    EXPECT_NE(nullptr, LabelStartingWith(dialog.get(), note));
    EXPECT_EQ(179, dialog->GetSettings().language);
    Pick(languages, languages->GetString(0)); // back to the system's
    EXPECT_EQ(nullptr, LabelStartingWith(dialog.get(), note));
    EXPECT_EQ(0, dialog->GetSettings().language);
}

#ifndef __WINDOWS__
// The check box shows the entry the desktop has, and OK, only OK, changes it.
// (The Windows entry is a registry value: Autostart's own tests cover it.)
TEST_F(DOptionsTest, AutostartBoxShowsAndChangesTheRealEntry)
{
    ScratchFolder config;
    ScopedEnv xdg("XDG_CONFIG_HOME", config.Path());
    const wxString entry = config.Path() + "/autostart/com.calyrasoft.CalyraWeather.desktop";
    Settings stored = Stored();
    stored.region.clear();

    auto boxOf = [](wxWindow* dialog) {
        return CheckBoxLabelled(dialog, "Start with the system (minimised)");
    };
    // Ticks or clears the box and leaves with the button; true when the
    // dialog closed.
    auto run = [&](bool tick, int button) {
        auto dialog = MakeDialog();
        dialog->SetSettings(stored);
        dialog->Show();
        boxOf(dialog.get())->SetValue(tick);
        Click(dynamic_cast<wxButton*>(dialog->FindWindow(button)));
        const bool closed = !dialog->IsShown();
        dialog->Hide();
        return closed;
    };

    {
        auto dialog = MakeDialog();
        EXPECT_FALSE(boxOf(dialog.get())->GetValue());
    }
    EXPECT_TRUE(run(true, wxID_CANCEL));
    EXPECT_FALSE(wxFileName::FileExists(entry)) << "Cancel changes nothing";

    EXPECT_TRUE(run(true, wxID_OK));
    ASSERT_TRUE(wxFileName::FileExists(entry));
    const std::string text = ReadBytes(entry);
    const std::string program(wxStandardPaths::Get().GetExecutablePath().utf8_str());
    EXPECT_NE(std::string::npos, text.find("Exec=\"" + program + "\" --minimized\n")) << text;
    {
        auto dialog = MakeDialog();
        EXPECT_TRUE(boxOf(dialog.get())->GetValue()) << "read back from the entry";
    }

    // OK without a change leaves the user's own entry as it is.
    ASSERT_TRUE(WriteBytes(entry, "[Desktop Entry]\nType=Application\nExec=mine\n"));
    EXPECT_TRUE(run(true, wxID_OK));
    EXPECT_EQ("[Desktop Entry]\nType=Application\nExec=mine\n", ReadBytes(entry));

    EXPECT_TRUE(run(false, wxID_OK));
    EXPECT_FALSE(wxFileName::FileExists(entry));
    {
        auto dialog = MakeDialog();
        EXPECT_FALSE(boxOf(dialog.get())->GetValue());
    }

    // A configuration folder that cannot hold the entry: the dialog stays
    // open and says so.
    ScopedEnv blocked("XDG_CONFIG_HOME", m_folder.File("regions.ini"));
    auto dialog = MakeDialog();
    dialog->SetSettings(stored);
    dialog->Show();
    boxOf(dialog.get())->SetValue(true);
    Click(dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK)));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_NE(nullptr, LabelStartingWith(dialog.get(), "The start with the system could not"));
    dialog->Hide();
}
#endif

namespace {

const std::string StationFile = "\"Madrid, Retiro\"\r\n"
                                "Actualizado: 15/12/2026 11:00 hora oficial\r\n\r\n"
                                "\"Fecha y hora oficial\",\"Temperatura (\xBA"
                                "C)\",\"Viento\",\"Dir\",\"Racha\",\"Dir\",\"Prec\",\"Pres\","
                                "\"Tend\",\"Humedad (%)\"\r\n"
                                "\"15/12/2026 11:00\",\"8.3\",\"12\",\"SO\",\"20\",\"SO\",\"0.0\","
                                "\"942.7\",\"-0.2\",\"74\"\r\n";

} // namespace

// The station code's check runs on a worker: the dialog answers meanwhile,
// and the station's name and newest hour show when the file has arrived.
TEST_F(DOptionsTest, StationCodeCheckShowsTheStationAndItsNewestHour)
{
    ASSERT_TRUE(m_server.SetBodyFor("station", StationFile));
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.region = "mad";
    stored.stationId = "3195";
    Fill(*dialog, stored);
    StationCodePanel* fields = dialog->StationCodeFields();
    ASSERT_NE(nullptr, fields);
    EXPECT_EQ("3195", fields->StationCode());

    Click(fields->CheckButton());
    EXPECT_TRUE(fields->IsChecking()); // returned at once, the file still to come
    ASSERT_TRUE(UiTest::PumpUntil([fields] { return !fields->IsChecking(); }, kWait));
    EXPECT_EQ("Madrid, Retiro, newest values of 15/12/2026 11:00", fields->CheckText());
    const std::vector<std::string> requests = m_server.RequestLines();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(std::string::npos,
        requests.back().find("ultimosdatos_3195_datos-horarios.csv?k=mad&l=3195&"));

    ASSERT_TRUE(m_server.Route("station", "status-404"));
    Click(fields->CheckButton());
    ASSERT_TRUE(UiTest::PumpUntil([fields] { return !fields->IsChecking(); }, kWait));
    EXPECT_EQ("Check failed: HTTP 404", fields->CheckText());
}

// The source settings come back as they were; the key is shown masked.
TEST_F(DOptionsTest, SourceSettingsComeBackAndTheKeyIsMasked)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.stationId = "C430E";
    stored.openDataKey = "SECRET-KEY";
    stored.source = "opendata";
    stored.openDataUrl = "https://mirror.example";
    stored.maxAge = 90;
    Fill(*dialog, stored);
    const Settings back = dialog->GetSettings();
    EXPECT_EQ("C430E", back.stationId);
    EXPECT_EQ("SECRET-KEY", back.openDataKey);
    EXPECT_EQ("opendata", back.source);
    EXPECT_EQ("https://mirror.example", back.openDataUrl);
    EXPECT_EQ(90, back.maxAge);

    int masked = 0;
    for (wxWindow* child : dialog->StationCodeFields()->GetChildren()) {
        auto* text = dynamic_cast<wxTextCtrl*>(child);
        if (text && text->HasFlag(wxTE_PASSWORD)) {
            ++masked;
            EXPECT_EQ("SECRET-KEY", text->GetValue());
        }
    }
    EXPECT_EQ(1, masked);
}

namespace {

// The station code's panel's text fields: code, key, OpenData address.
std::vector<wxTextCtrl*> CodeFields(DOptions& dialog)
{
    std::vector<wxTextCtrl*> fields;
    for (wxWindow* child : dialog.StationCodeFields()->GetChildren())
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(text);
    return fields;
}

// Every text the dialog shows: labels, tool tips, the notes.
std::vector<wxString> ShownTexts(wxWindow* window)
{
    std::vector<wxString> texts;
    for (wxWindow* child : window->GetChildren()) {
        texts.push_back(child->GetLabel());
        texts.push_back(child->GetToolTipText());
        const std::vector<wxString> inner = ShownTexts(child);
        texts.insert(texts.end(), inner.begin(), inner.end());
    }
    return texts;
}

} // namespace

// The source, OpenData's address and the age limit are shown and changed as
// the user changes them.
TEST_F(DOptionsTest, ShowsAndChangesTheSourceTheOpenDataAddressAndTheAgeLimit)
{
    const struct {
        const char* stored;
        int shown; // in the source choice
    } sources[] = { { "", 0 }, { "region", 1 }, { "station", 2 }, { "opendata", 3 } };
    auto dialog = MakeDialog();
    for (const auto& c : sources) {
        SCOPED_TRACE(c.stored);
        Settings stored = Stored();
        stored.source = c.stored;
        stored.stationId = "3195";
        stored.openDataKey = "K";
        dialog->SetSettings(stored);
        EXPECT_EQ(c.shown, SourceChoice(dialog.get())->GetSelection());
        EXPECT_EQ(c.stored, dialog->GetSettings().source);
    }

    Settings stored = Stored();
    stored.stationId = "3195";
    stored.maxAge = 90;
    Fill(*dialog, stored);
    const std::vector<wxTextCtrl*> fields = CodeFields(*dialog);
    ASSERT_EQ(3u, fields.size());
    EXPECT_EQ("https://opendata.aemet.es", fields[2]->GetValue()) << "the default";
    auto* age = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(DOptions::ID_MAX_AGE));
    ASSERT_NE(nullptr, age);
    EXPECT_EQ(90, age->GetValue());

    Pick(SourceChoice(dialog.get()), "Station's file only");
    fields[2]->SetValue("  http://127.0.0.1:8080 ");
    age->SetValue(15);
    const Settings changed = dialog->GetSettings();
    EXPECT_EQ("station", changed.source);
    EXPECT_EQ("http://127.0.0.1:8080", changed.openDataUrl);
    EXPECT_EQ(15, changed.maxAge);
    Pick(SourceChoice(dialog.get()), "Automatic");
    EXPECT_EQ("", dialog->GetSettings().source);

    // A value of its own is read as automatic, and kept while the user
    // leaves it; limits beyond a day, or below 0, as the nearest.
    const struct {
        int stored;
        int shown;
    } ages[] = { { -5, 0 }, { 0, 0 }, { 1440, 1440 }, { 5000, 1440 } };
    for (const auto& c : ages) {
        Settings odd = Stored();
        odd.source = "carrier-pigeon";
        odd.maxAge = c.stored;
        dialog->SetSettings(odd);
        EXPECT_EQ(0, SourceChoice(dialog.get())->GetSelection());
        EXPECT_EQ("carrier-pigeon", dialog->GetSettings().source);
        EXPECT_EQ(c.shown, dialog->GetSettings().maxAge) << c.stored;
    }
}

// export/encoding: the outputs' three names, shown and changed; a name of
// its own selects nothing and is kept while the user leaves it.
TEST_F(DOptionsTest, ExportEncodingIsShownAndChanged)
{
    auto dialog = MakeDialog();
    auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(DOptions::ID_EXPORT_ENCODING));
    ASSERT_NE(nullptr, choice);
    const struct {
        const char* stored;
        int shown;
    } cases[] = { { "utf-8", 0 }, { "utf-8-bom", 1 }, { "windows-1252", 2 }, { "latin-9", -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings stored = Stored();
        stored.exportEncoding = c.stored;
        dialog->SetSettings(stored);
        EXPECT_EQ(c.shown, choice->GetSelection());
        EXPECT_EQ(c.stored, dialog->GetSettings().exportEncoding);
    }
    Pick(choice, "Windows-1252 (Western European)");
    EXPECT_EQ("windows-1252", dialog->GetSettings().exportEncoding);
}

// A source that lacks what it needs says so under the box as the user
// types, and OK keeps the dialog open; automatic with nothing to ask only
// says so, as on first start. The key appears in no text.
TEST_F(DOptionsTest, ASourceThatLacksWhatItNeedsSaysSoAndOkWaits)
{
    const struct {
        const char* what;
        const char* source;
        const char* station;
        const char* code;
        const char* key;
        const char* url;
        const char* note; // the start of the box's last line; "" for none
        bool closes;
    } cases[] = {
        { "station's file without a code", "station", "Getafe", "", "SECRET-KEY",
            "https://opendata.aemet.es", "Type the station code", false },
        { "OpenData without a key", "opendata", "", "3195", "", "https://opendata.aemet.es",
            "Type the OpenData API key", false },
        { "OpenData at no web address", "opendata", "", "3195", "SECRET-KEY", "opendata.aemet.es",
            "The OpenData address must start with https://", false },
        { "region file without a station", "region", "", "3195", "SECRET-KEY",
            "https://opendata.aemet.es", "Choose a station: the region file", false },
        { "automatic with nothing yet", "", "", "", "", "https://opendata.aemet.es",
            "Choose a station, or type a station code", true },
        { "OpenData complete", "opendata", "", "3195", "SECRET-KEY", "https://opendata.aemet.es",
            "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings stored = Stored();
        stored.source = c.source;
        stored.station = c.station;
        stored.stationId = c.code;
        stored.openDataKey = c.key;
        stored.openDataUrl = c.url;
        auto dialog = MakeDialog();
        Fill(*dialog, stored);
        const wxString note = dialog->Picker()->SourceNote();
        if (*c.note)
            EXPECT_TRUE(note.StartsWith(c.note)) << note;
        else
            EXPECT_EQ("", note);
        for (const wxString& text : ShownTexts(dialog.get()))
            EXPECT_EQ(wxNOT_FOUND, text.Find("SECRET-KEY")) << text;

        dialog->Show();
        Click(dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK)));
        EXPECT_EQ(c.closes, !dialog->IsShown());
        dialog->Hide();
    }

    // Typing what was missing clears the line at once.
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.source = "station";
    Fill(*dialog, stored);
    ASSERT_TRUE(dialog->Picker()->SourceNote().StartsWith("Type the station code"));
    CodeFields(*dialog).at(0)->SetValue("3195");
    EXPECT_EQ("", dialog->Picker()->SourceNote());
    CodeFields(*dialog).at(0)->SetValue("");
    EXPECT_TRUE(dialog->Picker()->SourceNote().StartsWith("Type the station code"));
}

namespace {

// The windows a sizer places, at any depth of nested sizers.
void SizedWindows(wxSizer* sizer, std::vector<wxWindow*>& windows)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow())
            windows.push_back(item->GetWindow());
        else if (item->IsSizer())
            SizedWindows(item->GetSizer(), windows);
    }
}

// Every group box's sizer under window, at any depth.
void GroupSizers(wxWindow* window, std::vector<wxStaticBoxSizer*>& found)
{
    std::vector<wxSizer*> pending;
    if (window->GetSizer())
        pending.push_back(window->GetSizer());
    while (!pending.empty()) {
        wxSizer* sizer = pending.back();
        pending.pop_back();
        if (auto* group = dynamic_cast<wxStaticBoxSizer*>(sizer))
            found.push_back(group);
        for (wxSizerItem* item : sizer->GetChildren())
            if (item->IsSizer())
                pending.push_back(item->GetSizer());
    }
    for (wxWindow* child : window->GetChildren())
        GroupSizers(child, found);
}

} // namespace

// A control laid over a group box as the box's sibling is painted over by
// the box on Windows: under Wine the refilled station list stayed a black
// bar until clicked. Each group box is its controls' parent.
TEST_F(DOptionsTest, GroupBoxesAreTheParentsOfTheirControls)
{
    auto dialog = MakeDialog();
    Fill(*dialog, Stored());
    std::vector<wxStaticBoxSizer*> groups;
    GroupSizers(dialog.get(), groups);
    ASSERT_GE(groups.size(), 4u); // City, General, Update, Export
    for (wxStaticBoxSizer* group : groups) {
        SCOPED_TRACE(group->GetStaticBox()->GetLabel());
        std::vector<wxWindow*> windows;
        SizedWindows(group, windows);
        EXPECT_FALSE(windows.empty());
        for (wxWindow* window : windows)
            EXPECT_EQ(group->GetStaticBox(), window->GetParent())
                << window->GetClassInfo()->GetClassName() << " " << window->GetLabel();
    }
}

// The Connection page edits the server, the proxy and the CA file, and its
// button fetches station 1's region file through what it shows.
TEST_F(DOptionsTest, ConnectionPageEditsTheServerAndTestsIt)
{
    const auto click = [](DOptions& dialog) {
        wxCommandEvent clicked(wxEVT_BUTTON, ConnectionPanel::ID_TEST);
        wxWindow* button = dialog.Connection()->FindWindow(ConnectionPanel::ID_TEST);
        clicked.SetEventObject(button);
        button->ProcessWindowEvent(clicked);
        return UiTest::PumpUntil([&dialog] { return !dialog.Connection()->IsTesting(); }, kWait);
    };
    const struct {
        const char* what;
        const char* region;
        bool deadServer;
        const char* note; // its start
    } cases[] = {
        { "it works", "mad", false,
            "It works: the region file of Comunidad de Madrid arrived, with " },
        { "the server answers an error", "status-500", false,
            "It does not work: the region file of Broken Region did not arrive (HTTP 500)." },
        { "nothing listens", "mad", true,
            "It does not work: the region file of Comunidad de Madrid did not arrive" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings stored = Stored();
        stored.region = c.region;
        stored.station = "";
        auto dialog = MakeDialog();
        Fill(*dialog, stored);
        if (c.deadServer) {
            // Typed into the page: the test goes where the page says.
            auto* url = dynamic_cast<wxTextCtrl*>(
                dialog->Connection()->FindWindow(ConnectionPanel::ID_SERVER_URL));
            ASSERT_NE(nullptr, url);
            url->SetValue("http://127.0.0.1:1");
        }
        ASSERT_TRUE(click(*dialog));
        EXPECT_TRUE(dialog->Connection()->TestNote().StartsWith(c.note))
            << dialog->Connection()->TestNote();
    }
}

// A proxy's password never shows; an untouched field keeps it.
TEST_F(DOptionsTest, ConnectionPageHidesTheProxysPassword)
{
    ServerConfig server = Server();
    server.proxy = "http://radio:SECRET-PASS@proxy.example:3128";
    server.caFile = "/etc/ssl/mirror-ca.pem";
    auto dialog = MakeDialog(server);
    auto* proxy
        = dynamic_cast<wxTextCtrl*>(dialog->Connection()->FindWindow(ConnectionPanel::ID_PROXY));
    ASSERT_NE(nullptr, proxy);
    EXPECT_EQ("http://proxy.example:3128", proxy->GetValue());
    EXPECT_EQ(server, dialog->GetServer()) << "unchanged, the stored address stays whole";

    proxy->SetValue("none");
    EXPECT_EQ("none", dialog->GetServer().proxy);
    EXPECT_EQ(server.url, dialog->GetServer().url);
    EXPECT_EQ("/etc/ssl/mirror-ca.pem", dialog->GetServer().caFile);
}

// A spin control narrower than its largest value needs is squeezed below
// GTK's minimum, and GTK then reports critical errors on every layout.
TEST_F(DOptionsTest, NumberFieldsAreWideEnoughForTheirLargestValue)
{
    auto dialog = MakeDialog();
    Fill(*dialog, Stored());
    int width = -1;
    for (const int id :
        { DOptions::ID_FREQUENCY, DOptions::ID_MAX_AGE, DOptions::ID_KEEP_LAST_GOOD }) {
        auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(id));
        ASSERT_NE(nullptr, spin) << id;
        const wxSize best = spin->GetBestSize();
        EXPECT_GE(spin->GetMinSize().GetWidth(), best.GetWidth()) << id;
        if (width < 0)
            width = spin->GetMinSize().GetWidth();
        EXPECT_EQ(width, spin->GetMinSize().GetWidth()) << "one column of one width";
    }
}
