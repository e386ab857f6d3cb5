// Window tests of the options dialog. Not built yet: they need the GUI test
// runner (a wxApp under xvfb-run) and the loopback HTTP server of
// tests/support. Everything they assume of that server is in the
// StationServer adapter below.
#include "options/DOptions.h"

#include "support/LoopbackHttpServer.h"
#include "weather/ObservationRequest.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/window.h>

#include <string>
#include <vector>

namespace {

// The agency's CSV as it arrives: ISO-8859-1, CR LF line ends.
const std::string MadridCsv = "Actualizado: 13/05/2024 10:00 hora oficial\r\n"
                              "\"Estaci\xF3n\",\"Fecha y hora oficial\",\"Temperatura (\xBA"
                              "C)\"\r\n"
                              "\"Madrid, Retiro\",\"13/05/2024 10:00\",\"18.2\"\r\n"
                              "\"Getafe\",\"13/05/2024 10:00\",\"19.0\"\r\n";

// Serves one region's CSV on the loopback interface.
class StationServer {
public:
    // The answer is registered in the constructor, so it is ready before any dialog can ask for
    // it.
    StationServer(const wxString& region, int status, const std::string& body)
    {
        m_server.Serve(ObservationPath(region), status, body);
    }
    // Only the address is set; the other members keep their defaults.
    ServerConfig Config() const
    {
        ServerConfig config;
        config.url = m_server.BaseUrl();
        return config;
    }
    // Lets a test tell a download that failed from one that was never tried, as both leave the
    // station list empty.
    int Requests() const { return m_server.RequestCount(); }

private:
    LoopbackHttpServer m_server;
};

// The dialog's choices in creation order: region, station, language.
wxChoice* StationChoice(wxWindow* dialog)
{
    // Looks exactly two levels down, at the children of the dialog's direct children. Any count
    // other than three gives null, so a changed layout cannot pass off another choice as the
    // stations.
    std::vector<wxChoice*> choices;
    for (wxWindow* panel : dialog->GetChildren())
        for (wxWindow* child : panel->GetChildren())
            if (auto* choice = dynamic_cast<wxChoice*>(child))
                choices.push_back(choice);
    return choices.size() == 3 ? choices[1] : nullptr;
}

// Needs a choice that is not null. The items are converted to UTF-8 whatever the locale, so they
// compare with plain strings.
std::vector<std::string> Items(wxChoice* choice)
{
    std::vector<std::string> items;
    for (const wxString& item : choice->GetStrings())
        items.push_back(item.utf8_string());
    return items;
}

// Getafe is the second station in the CSV, so a dialog that merely selected the first one would be
// noticed. The units are left at their default.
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
    return stored;
}

} // namespace

TEST(DOptions, GivesBackWhatItWasGiven)
{
    StationServer server("mad", 200, MadridCsv);
    DOptions dialog(nullptr, server.Config(), wxID_ANY, "Options");
    const Settings stored = Stored();
    // The stations are read below without pumping events, so the download has to be complete when
    // SetSettings returns.
    dialog.SetSettings(stored);

    const Settings shown = dialog.GetSettings();
    EXPECT_EQ(stored.autoUpdate, shown.autoUpdate);
    EXPECT_EQ(stored.frequency, shown.frequency);
    EXPECT_EQ(stored.exportEnable, shown.exportEnable);
    EXPECT_EQ(stored.exportFile, shown.exportFile);
    EXPECT_EQ(stored.region, shown.region);
    EXPECT_EQ(stored.station, shown.station);
    EXPECT_EQ(stored.language, shown.language);
    EXPECT_EQ("C", shown.units);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(
        (std::vector<std::string> { "Madrid, Retiro", "Getafe" }), Items(StationChoice(&dialog)));
}

TEST(DOptions, RegionMissingFromTheCatalogueDownloadsNothing)
{
    // The server would answer for this region with a good CSV, so an empty list can only mean that
    // the dialog did not ask.
    StationServer server("zzz", 200, MadridCsv);
    DOptions dialog(nullptr, server.Config(), wxID_ANY, "Options");
    Settings stored = Stored();
    stored.region = "zzz";
    dialog.SetSettings(stored);

    EXPECT_EQ(0, server.Requests());
    EXPECT_TRUE(Items(StationChoice(&dialog)).empty());
    const Settings shown = dialog.GetSettings();
    // A region that cannot be selected is not carried through: it comes back empty, and the
    // station with it.
    EXPECT_EQ("", shown.region);
    EXPECT_EQ("", shown.station);
}

TEST(DOptions, StationMatchedWithoutRegardToCaseAndReturnedAsDownloaded)
{
    StationServer server("mad", 200, MadridCsv);
    DOptions dialog(nullptr, server.Config(), wxID_ANY, "Options");
    Settings stored = Stored();
    stored.station = "GETAFE";
    dialog.SetSettings(stored);

    // The spelling comes from the downloaded list, not from the stored settings.
    EXPECT_EQ("Getafe", dialog.GetSettings().station);
}

TEST(DOptions, FailedDownloadLeavesNoStations)
{
    StationServer server("mad", 500, "");
    DOptions dialog(nullptr, server.Config(), wxID_ANY, "Options");
    dialog.SetSettings(Stored());

    // Exactly one request: the download was tried and not repeated after the error.
    EXPECT_EQ(1, server.Requests());
    EXPECT_TRUE(Items(StationChoice(&dialog)).empty());
    const Settings shown = dialog.GetSettings();
    // The region survives because it does not depend on the download. The station has no list to
    // be found in, so Getafe is lost.
    EXPECT_EQ("mad", shown.region);
    EXPECT_EQ("", shown.station);
}

TEST(DOptions, FrequencyShownWithinOneToSixty)
{
    // Values outside the range move to the nearest end, so -3 gives 1 and 99 gives 60, while 1 and
    // 60 themselves stay unchanged.
    const struct {
        int stored;
        int shown;
    } cases[] = { { 0, 1 }, { -3, 1 }, { 1, 1 }, { 60, 60 }, { 99, 60 } };
    StationServer server("mad", 200, MadridCsv);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new dialog for each case, so no value carries over from the one before; the server is
        // shared.
        DOptions dialog(nullptr, server.Config(), wxID_ANY, "Options");
        Settings stored = Stored();
        stored.frequency = c.stored;
        dialog.SetSettings(stored);
        auto* spin = dynamic_cast<wxSpinCtrl*>(dialog.FindWindow(DOptions::ID_FREQUENCY));
        // The cast also gives null when the id belongs to another kind of control, and the next
        // line would then dereference it.
        ASSERT_NE(nullptr, spin);
        EXPECT_EQ(c.shown, spin->GetValue());
        // The limited value is also what would be saved, so opening and confirming the dialog
        // changes a stored 99 to 60.
        EXPECT_EQ(c.shown, dialog.GetSettings().frequency);
    }
}

TEST(DOptions, UnitsAlwaysCelsius)
{
    StationServer server("mad", 200, MadridCsv);
    DOptions dialog(nullptr, server.Config(), wxID_ANY, "Options");
    Settings stored = Stored();
    // A stored unit other than Celsius is replaced, not handed back.
    stored.units = "F";
    dialog.SetSettings(stored);

    EXPECT_EQ("C", dialog.GetSettings().units);
}
