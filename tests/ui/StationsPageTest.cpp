// The options dialog's Stations page: several stations, their order, and
// what OK writes back to the store. The order's rules are StationRoster's
// own tests; these drive the page as the user does.
#include "options/DOptions.h"
#include "options/MunicipalityField.h"
#include "options/OutputsPanel.h"
#include "options/StationsPanel.h"

#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"
#include "ui/MemoryConfig.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/filepicker.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

// The list as the server sends it: a line with the time, the column heads, then one row for each
// station. \xF3 is the ó of the heading as a single byte, so this text is not UTF-8. The tests use
// this one list for both regions, mad and tol.
const std::string StationsCsv = "Actualizado: 13/05/2024 10:00 hora oficial\r\n"
                                "\"Estaci\xF3n\",\"Fecha y hora oficial\"\r\n"
                                "\"Madrid, Retiro\",\"13/05/2024 10:00\"\r\n"
                                "\"Getafe\",\"13/05/2024 10:00\"\r\n"
                                "\"Toledo\",\"13/05/2024 10:00\"\r\n";

// The longest a test waits for a station list, not a pause: the wait ends as soon as loading does.
constexpr auto kWait = 20s;

// Station 1 Getafe, [station2] Retiro with its default file and, after a
// gap, [station4] Toledo in another region with its default file.
const char* const ThreeStations = "[city]\nregion=mad\nstation=Getafe\n"
                                  "[export]\nenable=1\nfile=getafe.ini\n"
                                  "[station2]\nregion=mad\nstation=Madrid, Retiro\n"
                                  "[station4]\nregion=tol\nstation=Toledo\nstationId=3260B\n";

// Each test has its own server and folder, so request counts start at zero and files do not clash.
// The usual path is: settings go into the dialog with SetSettings, WaitForList lets the station
// list arrive, the controls are driven, and GetSettings gives what OK would save.
class StationsPageTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so no dialog is built
    // without its server or region names.
    void SetUp() override
    {
        ASSERT_TRUE(m_server.IsRunning());
        ASSERT_TRUE(m_server.SetBody(StationsCsv));
        // Region code to shown name. The settings hold the code, the page's list shows the name.
        ASSERT_TRUE(
            WriteBytes(m_folder.File("regions.ini"), "mad=Comunidad de Madrid\ntol=Toledo\n"));
    }

    UiTest::OwnedWindow<DOptions> MakeDialog()
    {
        ServerConfig server;
        // The dialog asks the test's server for its lists, so no request for them leaves the
        // machine.
        server.url = wxString::FromUTF8(m_server.Url());
        return UiTest::OwnedWindow<DOptions>(
            new DOptions(nullptr, server, wxID_ANY, "Options", wxDefaultPosition, wxDefaultSize,
                wxDEFAULT_DIALOG_STYLE, m_folder.File("regions.ini")));
    }

    static void WaitForList(DOptions& dialog)
    {
        // Loading goes on while events are pumped, so a plain sleep would not do. The assertion
        // leaves only this helper; callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the
        // test as well.
        ASSERT_TRUE(UiTest::PumpUntil([&dialog] { return !dialog.IsLoadingStations(); }, kWait));
    }

    TestServer m_server;
    ScratchFolder m_folder;
};

wxButton* Button(DOptions& dialog, int id)
{
    return dynamic_cast<wxButton*>(dialog.FindWindow(id));
}

void Click(wxWindow* button)
{
    ASSERT_NE(nullptr, button);
    // Sent straight to the button and handled before the call returns, so the tests check the page
    // right after a click.
    wxCommandEvent clicked(wxEVT_BUTTON, button->GetId());
    clicked.SetEventObject(button);
    button->ProcessWindowEvent(clicked);
}

// Picks a row as the user does: the list reports the selection.
void PickRow(DOptions& dialog, long row)
{
    auto* list = dynamic_cast<wxListView*>(dialog.FindWindow(StationsPanel::ID_LIST));
    ASSERT_NE(nullptr, list);
    // Unlike a choice, the list sends its own event when a row is selected; the check below makes
    // sure the page followed it. A row in another region may start a new load, so a test that
    // needs the pickers filled calls WaitForList next.
    list->Select(row);
    UiTest::Pump();
    ASSERT_EQ(static_cast<size_t>(row), dialog.Stations()->Selected());
}

// Column 0 is the station's number, 1 its name and 2 its region's name; rows count from 0.
wxString Cell(DOptions& dialog, long row, int column)
{
    auto* list = dynamic_cast<wxListView*>(dialog.FindWindow(StationsPanel::ID_LIST));
    return list->GetItemText(row, column);
}

// The title of the box around the pickers, whose controls are its children.
wxString PickerBoxTitle(DOptions& dialog)
{
    // Reached through the region control, so the title is that of the box which really holds the
    // pickers. The fallback text makes a failed comparison readable where a null parent would
    // crash.
    wxWindow* region = dialog.FindWindow(StationPickerPanel::ID_REGION);
    return region && region->GetParent() ? region->GetParent()->GetLabel() : wxString("(no box)");
}

// Presses OK on the shown dialog; true when it closed.
bool PressOk(DOptions& dialog)
{
    // Shown without ShowModal, so the test keeps control and can see whether OK closed the dialog
    // or left it open. The state has to be read before Hide, which then leaves the dialog ready
    // for another round.
    dialog.Show();
    Click(dialog.FindWindow(wxID_OK));
    const bool closed = !dialog.IsShown();
    dialog.Hide();
    return closed;
}

} // namespace

TEST_F(StationsPageTest, MovedAndRemovedStationsAreRenumberedOnOk)
{
    // Declared before the dialog and so destroyed after it: the global store is there for as long
    // as the dialog is. The same order is kept in the tests below.
    MemoryConfig store(ThreeStations);
    Settings stored;
    stored.Load(&store.Config());
    auto dialog = MakeDialog();
    dialog->SetSettings(stored);
    ASSERT_NO_FATAL_FAILURE(WaitForList(*dialog));

    ASSERT_EQ(3u, dialog->Stations()->StationCount());
    EXPECT_EQ("Getafe", Cell(*dialog, 0, 1));
    EXPECT_EQ("Toledo", Cell(*dialog, 2, 1));
    EXPECT_EQ("Toledo", Cell(*dialog, 2, 2)) << "the region's name";
    EXPECT_EQ("3", Cell(*dialog, 2, 0)) << "numbered in list order: the gap is gone";

    // Toledo up to 2, then Getafe, station 1, removed: Toledo is station 1.
    ASSERT_NO_FATAL_FAILURE(PickRow(*dialog, 2));
    ASSERT_NO_FATAL_FAILURE(WaitForList(*dialog));
    EXPECT_EQ("Station 3", PickerBoxTitle(*dialog)) << "the pickers say whose they are";
    // The default file name follows the number in the store, not the place in the list: [station4]
    // is third here and still writes weather4.ini.
    EXPECT_EQ("weather4.ini",
        dynamic_cast<wxFilePickerCtrl*>(dialog->FindWindow(DOptions::ID_EXPORT_FILE))->GetPath());
    // The order is now Getafe, Toledo, Retiro, and the selection moves along with Toledo.
    Click(Button(*dialog, StationsPanel::ID_MOVE_UP));
    EXPECT_EQ("Toledo", Cell(*dialog, 1, 1));
    EXPECT_EQ("Station 2", PickerBoxTitle(*dialog));
    ASSERT_NO_FATAL_FAILURE(PickRow(*dialog, 0));
    Click(Button(*dialog, StationsPanel::ID_REMOVE));
    EXPECT_EQ(2u, dialog->Stations()->StationCount());
    EXPECT_EQ("Toledo", Cell(*dialog, 0, 1));
    EXPECT_EQ("Toledo", dialog->GetSettings().station) << "shown in the pickers";
    // One request for mad and one for tol, although the selection has gone back and forth between
    // the regions.
    EXPECT_EQ(2, m_server.RequestCount()) << "each region's list fetched once";

    ASSERT_TRUE(PressOk(*dialog)) << dialog->Stations()->Note();
    dialog->GetSettings().Save(&store.Config());
    wxFileConfig& config = store.Config();
    EXPECT_EQ("tol", config.Read("/city/region", ""));
    EXPECT_EQ("Toledo", config.Read("/city/station", ""));
    EXPECT_EQ("3260B", config.Read("/city/stationId", ""));
    // As station 1 Toledo no longer has weather4.ini for a default, so the name has to be written
    // out. Retiro was station 2 and still is, so its default needs no key.
    EXPECT_EQ("weather4.ini", config.Read("/export/file", "")) << "it keeps writing its file";
    EXPECT_EQ("Madrid, Retiro", config.Read("/station2/station", ""));
    EXPECT_FALSE(config.HasEntry("/station2/exportFile")) << "still its own default";
    // Saved into the store that was loaded, which still held [station4]: Save has to remove the
    // groups of numbers no longer used, or the old station would come back at the next load.
    EXPECT_FALSE(config.HasGroup("/station3"));
    EXPECT_FALSE(config.HasGroup("/station4"));
}

TEST_F(StationsPageTest, AddStopsAtNineAndRemoveAtOne)
{
    auto dialog = MakeDialog();
    Settings stored;
    stored.region = "mad";
    stored.station = "Getafe";
    dialog->SetSettings(stored);
    ASSERT_NO_FATAL_FAILURE(WaitForList(*dialog));
    // One station: nothing to remove or move; the box is named as with several.
    EXPECT_EQ("Station", PickerBoxTitle(*dialog));
    EXPECT_TRUE(Button(*dialog, StationsPanel::ID_ADD)->IsEnabled());
    EXPECT_FALSE(Button(*dialog, StationsPanel::ID_REMOVE)->IsEnabled());
    EXPECT_FALSE(Button(*dialog, StationsPanel::ID_MOVE_UP)->IsEnabled());
    EXPECT_FALSE(Button(*dialog, StationsPanel::ID_MOVE_DOWN)->IsEnabled());

    // Eight clicks, which with the stored station make nine.
    for (int count = 2; count <= Settings::kMaxStations; ++count)
        Click(Button(*dialog, StationsPanel::ID_ADD));
    EXPECT_EQ(9u, dialog->Stations()->StationCount());
    EXPECT_EQ(8u, dialog->Stations()->Selected()) << "the new one";
    EXPECT_FALSE(Button(*dialog, StationsPanel::ID_ADD)->IsEnabled());
    EXPECT_TRUE(Button(*dialog, StationsPanel::ID_REMOVE)->IsEnabled());
    EXPECT_TRUE(Button(*dialog, StationsPanel::ID_MOVE_UP)->IsEnabled());
    // The new station is selected and is the last in the list, so it can go up but not down.
    EXPECT_FALSE(Button(*dialog, StationsPanel::ID_MOVE_DOWN)->IsEnabled());
    EXPECT_EQ(1, m_server.RequestCount()) << "new stations start in the shown region";

    const Settings shown = dialog->GetSettings();
    // Settings keeps station 1 in its own fields and the others in stations: nine stations give
    // eight entries, the last with number 9.
    ASSERT_EQ(8u, shown.stations.size());
    EXPECT_EQ("mad", shown.stations.back().region);
    EXPECT_EQ(9, shown.stations.back().number);

    // Ends when the page disables the button, at one station. That Getafe is left shows station 1
    // was not the one removed at any step.
    while (Button(*dialog, StationsPanel::ID_REMOVE)->IsEnabled())
        Click(Button(*dialog, StationsPanel::ID_REMOVE));
    EXPECT_EQ(1u, dialog->Stations()->StationCount());
    EXPECT_EQ("Getafe", dialog->GetSettings().station);
    EXPECT_EQ("Station", PickerBoxTitle(*dialog));
}

// The Outputs page judges {name@N} against the stations as OK will number
// them, not as the dialog opened with.
TEST_F(StationsPageTest, OutputsPreviewKnowsAStationAddedSinceOpening)
{
    auto dialog = MakeDialog();
    Settings stored;
    stored.region = "mad";
    stored.station = "Getafe";
    OutputSettings output;
    // @2 asks for station 2, which the settings do not have yet.
    output.templateName = m_folder.Write("two.txt", "{temperature@2}\n");
    output.file = "two.out";
    stored.outputs = { output };
    dialog->SetSettings(stored);
    ASSERT_NO_FATAL_FAILURE(WaitForList(*dialog));
    auto* pages = dynamic_cast<wxNotebook*>(dialog->Outputs()->GetParent());
    ASSERT_NE(nullptr, pages);
    const int outputsPage = pages->FindPage(dialog->Outputs());

    // SetSelection, unlike ChangeSelection, sends the page events, so the dialog gets the chance
    // to bring the preview up to date.
    pages->SetSelection(outputsPage);
    UiTest::Pump();
    // With one station the placeholder's own text turns up in the preview; once there are two, the
    // same template must no longer show it.
    EXPECT_TRUE(dialog->Outputs()->PreviewText().Contains("{temperature@2}"))
        << dialog->Outputs()->PreviewText();

    // Leaving the Outputs page first makes the return to it a real change of page.
    pages->SetSelection(0);
    Click(Button(*dialog, StationsPanel::ID_ADD));
    pages->SetSelection(outputsPage);
    UiTest::Pump();
    EXPECT_FALSE(dialog->Outputs()->PreviewText().Contains("{temperature@2}"))
        << dialog->Outputs()->PreviewText();
}

TEST_F(StationsPageTest, OkWaitsAndNamesTheStationAtFault)
{
    // Each case is a store that loads but must not be saved. In the third, station 1 names
    // weather3.ini outright while station 3 names no file and so gets weather3.ini by default; the
    // later of the two is selected. The OpenData station has no name, so its note gives the number
    // alone.
    const struct {
        const char* what;
        const char* store;
        // The index expected after OK, counted from 0: station 2 is 1.
        size_t selected;
        // Only the start of the note is compared, so a text may stop in mid-sentence, as the last
        // one does.
        const char* note;
    } cases[] = {
        { "a station's file without a code",
            "[city]\nregion=mad\nstation=Getafe\n"
            "[station2]\nregion=mad\nstation=Madrid, Retiro\nsource=station\n",
            1,
            "Station 2 (Madrid, Retiro) cannot be saved yet: Type the station code: the chosen "
            "source needs it. It is the l= in the address of the station's page on "
            "www.aemet.es." },
        { "OpenData without a key",
            "[city]\nregion=mad\nstation=Getafe\n"
            "[station2]\nstationId=3195\nsource=opendata\n",
            1,
            "Station 2 cannot be saved yet: Type the OpenData API key: OpenData needs "
            "it. A free key is asked for at "
            "https://opendata.aemet.es/centrodedescargas/altaUsuario." },
        { "two stations on one file",
            "[city]\nregion=mad\nstation=Getafe\n[export]\nfile=weather3.ini\n"
            "[station2]\nregion=mad\nstation=Madrid, Retiro\n"
            "[station3]\nregion=mad\nstation=Toledo\n",
            2, "Two stations write weather3.ini: station 1 (Getafe) and station 3 (Toledo)." },
        { "a municipality that names no town",
            "[city]\nregion=mad\nstation=Getafe\nmunicipality=28065\n"
            "[station2]\nregion=mad\nstation=Madrid, Retiro\nmunicipality=alcala\n",
            1, "The municipality of station 2 (Madrid, Retiro) is not" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Store, settings and dialog are new for each case, so no selection or note is carried
        // over from the one before.
        MemoryConfig store(c.store);
        Settings stored;
        stored.Load(&store.Config());
        auto dialog = MakeDialog();
        dialog->SetSettings(stored);
        ASSERT_NO_FATAL_FAILURE(WaitForList(*dialog));
        EXPECT_FALSE(PressOk(*dialog));
        // No row was picked in this test, so it is OK that moved the selection to the station at
        // fault.
        EXPECT_EQ(c.selected, dialog->Stations()->Selected());
        EXPECT_TRUE(dialog->Stations()->Note().StartsWith(c.note)) << dialog->Stations()->Note();
    }
}

TEST_F(StationsPageTest, MunicipalityFieldFindsTownsAndEachStationKeepsItsOwn)
{
    MemoryConfig store("[city]\nregion=mad\nstation=Getafe\nmunicipality=28079\n"
                       "[station2]\nregion=mad\nstation=Madrid, Retiro\n");
    Settings stored;
    stored.Load(&store.Config());
    auto dialog = MakeDialog();
    dialog->SetSettings(stored);
    ASSERT_NO_FATAL_FAILURE(WaitForList(*dialog));
    // One field serves all stations: its text changes with the selected row, and the same pointer
    // is used to the end of the test, even after SetSettings is called again.
    MunicipalityField* field = dialog->Picker()->MunicipalityFields();
    ASSERT_NE(nullptr, field);
    EXPECT_EQ("28079 Madrid", field->Text()->GetValue()) << "the stored code with its town";
    EXPECT_TRUE(field->Note().Contains("Madrid")) << field->Note();
    // Filling in a stored code is not typing, so no towns are offered.
    EXPECT_TRUE(field->Matches().empty());

    // Station 2 has none; typing lists the towns, accent- and case-blind.
    ASSERT_NO_FATAL_FAILURE(PickRow(*dialog, 1));
    EXPECT_EQ("", field->Text()->GetValue());
    // SetValue sends wxEVT_TEXT just as typing does, which is what fills the matches.
    field->Text()->SetValue("ALCALA");
    const std::vector<wxString> matches = field->Matches();
    // Gives the town's place in the matches, or matches.size() when it is not there. That is why
    // each result is checked to be less than the size before it is used.
    const auto listed = [&matches](const char* town) {
        return std::find(matches.begin(), matches.end(), wxString::FromUTF8(town))
            - matches.begin();
    };
    ASSERT_LT(listed("28005 Alcalá de Henares"), static_cast<long>(matches.size()));
    const long real = listed("23002 Alcalá la Real");
    ASSERT_LT(real, static_cast<long>(matches.size()));
    // Takes the place in the matches, not the town's code.
    field->PickMatch(static_cast<int>(real));
    EXPECT_EQ(wxString::FromUTF8("23002 Alcalá la Real"), field->Text()->GetValue());
    EXPECT_TRUE(field->Matches().empty()) << "picked: the list goes";

    // Back on station 1, its own; a code the list lacks is kept as typed.
    ASSERT_NO_FATAL_FAILURE(PickRow(*dialog, 0));
    EXPECT_EQ("28079 Madrid", field->Text()->GetValue());
    // The spaces are part of the test: the store must end up with 52999 alone.
    field->Text()->SetValue(" 52999 ");
    EXPECT_TRUE(field->Note().Contains("52999")) << field->Note();
    EXPECT_TRUE(field->IsValid());

    ASSERT_TRUE(PressOk(*dialog)) << dialog->Stations()->Note();
    dialog->GetSettings().Save(&store.Config());
    EXPECT_EQ("52999", store.Config().Read("/city/municipality", ""));
    // Only the code is stored, not the town shown after it: "23002 Alcalá la Real" is saved as
    // 23002.
    EXPECT_EQ("23002", store.Config().Read("/station2/municipality", ""));

    // Emptied: no forecast, and the key goes.
    dialog->SetSettings(dialog->GetSettings());
    // Setting the settings again starts another load and shows station 1, so the field emptied
    // below is the one saved under /city.
    ASSERT_NO_FATAL_FAILURE(WaitForList(*dialog));
    field->Text()->SetValue("");
    EXPECT_TRUE(field->Note().StartsWith("No forecast")) << field->Note();
    ASSERT_TRUE(PressOk(*dialog)) << dialog->Stations()->Note();
    // A new store, as the first one still holds 52999 from the save above. It is destroyed before
    // the dialog and puts the first store back as the global one.
    MemoryConfig emptied;
    dialog->GetSettings().Save(&emptied.Config());
    EXPECT_FALSE(emptied.Config().HasEntry("/city/municipality"));
}

// With one station the store keeps exactly the keys it had: no [station2].
TEST_F(StationsPageTest, OneStationSavesTheSameKeysAsBefore)
{
    Settings stored;
    stored.region = "mad";
    stored.station = "Getafe";
    stored.exportFile = "/srv/playout/weather.ini";
    MemoryConfig before;
    // The reference: the same settings saved without passing through the dialog.
    stored.Save(&before.Config());

    MemoryConfig after;
    auto dialog = MakeDialog();
    dialog->SetSettings(stored);
    ASSERT_NO_FATAL_FAILURE(WaitForList(*dialog));
    ASSERT_TRUE(PressOk(*dialog));
    dialog->GetSettings().Save(&after.Config());
    // Text() is the whole store, so a key that was added, lost or changed on the way through the
    // dialog fails here. Both stores start with the same maxAge entry, which therefore makes no
    // difference.
    EXPECT_EQ(before.Text(), after.Text());
    EXPECT_EQ(wxNOT_FOUND, after.Text().Find("[station"));
}
