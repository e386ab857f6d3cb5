// The options dialog against the loopback server, with a region catalogue of
// the test's own.
#include "options/DOptions.h"

#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The agency's CSV as it arrives: ISO-8859-1, CR LF line ends.
const std::string Header = "\"Estaci\xF3n\",\"Fecha y hora oficial\",\"Temperatura (\xBA"
                           "C)\"\r\n";
const std::string MadridCsv = "Actualizado: 13/05/2024 10:00 hora oficial\r\n" + Header
    + "\"Madrid, Retiro\",\"13/05/2024 10:00\",\"18.2\"\r\n"
      "\"Getafe\",\"13/05/2024 10:00\",\"19.0\"\r\n";

// Codes the loopback server takes as an ordinary answer (mad) and as an
// order to fail (status-500).
const std::string Catalogue = "mad=Comunidad de Madrid\n"
                              "status-500=Broken Region\n";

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
    return stored;
}

// The panel's controls of one kind, in creation (tab) order.
template <class Control> std::vector<Control*> Controls(wxWindow* dialog)
{
    std::vector<Control*> found;
    for (wxWindow* panel : dialog->GetChildren())
        for (wxWindow* child : panel->GetChildren())
            if (auto* control = dynamic_cast<Control*>(child))
                found.push_back(control);
    return found;
}

// The choices are region, station, language; the check boxes "Update
// automatically", "Enable export".
wxChoice* StationChoice(wxWindow* dialog)
{
    return Controls<wxChoice>(dialog).at(1);
}
wxChoice* LanguageChoice(wxWindow* dialog)
{
    return Controls<wxChoice>(dialog).at(2);
}

std::vector<wxString> Items(wxChoice* choice)
{
    std::vector<wxString> items;
    for (const wxString& item : choice->GetStrings())
        items.push_back(item);
    return items;
}

} // namespace

TEST_F(DOptionsTest, GivesBackWhatItWasGivenWithUnitsAlwaysCelsius)
{
    auto dialog = MakeDialog();
    const Settings stored = Stored();
    dialog->SetSettings(stored);

    const Settings shown = dialog->GetSettings();
    EXPECT_EQ(stored.autoUpdate, shown.autoUpdate);
    EXPECT_EQ(stored.frequency, shown.frequency);
    EXPECT_EQ(stored.exportEnable, shown.exportEnable);
    EXPECT_EQ(stored.exportFile, shown.exportFile);
    EXPECT_EQ(stored.region, shown.region);
    EXPECT_EQ(stored.station, shown.station);
    EXPECT_EQ(stored.language, shown.language);
    EXPECT_EQ("C", shown.units) << "not shown, so never taken from the record";
    EXPECT_EQ(1, m_server.RequestCount());
    EXPECT_NE(std::string::npos, m_server.LastRequest().find("k=mad"));

    // The opposite values, so that no control merely keeps its start state.
    Settings other = stored;
    other.autoUpdate = true;
    other.exportEnable = true;
    other.frequency = 42;
    other.station = "Madrid, Retiro";
    dialog->SetSettings(other);
    const Settings again = dialog->GetSettings();
    EXPECT_TRUE(again.autoUpdate);
    EXPECT_TRUE(again.exportEnable);
    EXPECT_EQ(42, again.frequency);
    EXPECT_EQ("Madrid, Retiro", again.station);
}

TEST_F(DOptionsTest, RegionMissingFromTheCatalogueDownloadsNothing)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.region = "zzz";
    dialog->SetSettings(stored);

    EXPECT_EQ(0, m_server.RequestCount());
    EXPECT_TRUE(Items(StationChoice(dialog.get())).empty());
    const Settings shown = dialog->GetSettings();
    EXPECT_EQ("", shown.region);
    EXPECT_EQ("", shown.station);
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
        dialog->SetSettings(Stored());
        EXPECT_EQ(c.expected, Items(StationChoice(dialog.get())));
        EXPECT_EQ(wxNOT_FOUND, StationChoice(dialog.get())->GetSelection())
            << "the stored station is not among them";
    }
}

TEST_F(DOptionsTest, StationMatchedWithoutRegardToCaseAndReturnedAsDownloaded)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.station = "madrid, RETIRO";
    dialog->SetSettings(stored);

    EXPECT_EQ(0, StationChoice(dialog.get())->GetSelection());
    EXPECT_EQ("Madrid, Retiro", dialog->GetSettings().station);
}

TEST_F(DOptionsTest, FailedDownloadLeavesTheStationListEmpty)
{
    struct Case {
        const char* what;
        wxString region;
        bool serverUp;
    };
    const Case cases[] = {
        { "error status with a CSV body", "status-500", true },
        { "no server listening", "mad", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerConfig server = Server();
        if (!c.serverUp) {
            TestServer gone; // its port is closed once it ends
            server.url = wxString::FromUTF8(gone.Url());
        }
        auto dialog = MakeDialog(server);
        Settings stored = Stored();
        stored.region = c.region;
        dialog->SetSettings(stored);

        EXPECT_TRUE(Items(StationChoice(dialog.get())).empty());
        const Settings shown = dialog->GetSettings();
        EXPECT_EQ(c.region, shown.region) << "the region stays selected";
        EXPECT_EQ("", shown.station);
    }
    EXPECT_EQ(1, m_server.RequestCount());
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
        stored.frequency = c.stored;
        dialog->SetSettings(stored);
        EXPECT_EQ(c.shown, spin->GetValue());
        EXPECT_EQ(c.shown, dialog->GetSettings().frequency);
    }
}

TEST_F(DOptionsTest, ClearedCheckBoxesDisableTheirControlsAtIdleTime)
{
    auto dialog = MakeDialog();
    Settings stored = Stored();
    stored.autoUpdate = true;
    stored.exportEnable = true;
    dialog->SetSettings(stored);
    // Update-UI events reach shown windows only.
    dialog->Show();
    UiTest::Pump();

    const std::vector<wxCheckBox*> boxes = Controls<wxCheckBox>(dialog.get());
    ASSERT_EQ(2u, boxes.size());
    wxCheckBox* autoUpdate = boxes[0];
    wxCheckBox* exportEnable = boxes[1];
    ASSERT_EQ("Update automatically", autoUpdate->GetLabel());
    ASSERT_EQ("Enable export", exportEnable->GetLabel());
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
        UiTest::Pump();
        EXPECT_EQ(s.autoUpdate, spin->IsEnabled());
        EXPECT_EQ(s.exportEnable, picker->IsEnabled());
        EXPECT_EQ(s.exportEnable, picker->GetTextCtrl()->IsEnabled());
        EXPECT_EQ(s.exportEnable, picker->GetPickerCtrl()->IsEnabled());
        // Disabled controls still give their values.
        const Settings shown = dialog->GetSettings();
        EXPECT_EQ(s.autoUpdate, shown.autoUpdate);
        EXPECT_EQ(stored.frequency, shown.frequency);
        EXPECT_EQ(s.exportEnable, shown.exportEnable);
        EXPECT_EQ(stored.exportFile, shown.exportFile);
    }
    dialog->Hide();
}

// The built catalogues lie beside the test program as beside the program.
TEST_F(DOptionsTest, LanguageListEndsWithEnglishWhichTheDefaultSelects)
{
    auto dialog = MakeDialog();
    wxChoice* languages = LanguageChoice(dialog.get());
    const std::vector<wxString> names = Items(languages);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ("English", names.back());
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "English"));
    for (const char* installed : { "Basque", "Catalan", "Galician", "Spanish" })
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), installed)) << installed;

    // Installed languages come in identifier order: Basque (33) first.
    const struct {
        int stored;
        const char* shown;
        int returned;
    } cases[] = {
        { 57, "English", 57 }, // the default
        { 179, "Spanish", 179 }, // installed
        { 43, "Catalan", 43 }, // installed
        { 0, "Basque", 33 }, // the system's language is no entry: the first one
        { 59, "Basque", 33 }, // English (U.S.) has no catalogue
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings stored = Stored();
        stored.region.clear(); // no download needed
        stored.language = c.stored;
        dialog->SetSettings(stored);
        EXPECT_EQ(c.shown, languages->GetStringSelection());
        EXPECT_EQ(c.returned, dialog->GetSettings().language);
    }
    EXPECT_EQ(0, m_server.RequestCount());
}
