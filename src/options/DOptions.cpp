#include "options/DOptions.h"

#include "app/AppPaths.h"
#include "app/Autostart.h"
#include "app/WriterFileClash.h"
#include "options/ConnectionPanel.h"
#include "options/LanguageChoice.h"
#include "options/StationCodePanel.h"
#include "options/OutputsPanel.h"
#include "weather/cycle/OutputFiles.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/taskbar.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr int MinFrequency = 1;
constexpr int MaxFrequency = 60;
constexpr int MaxKeepLastGood = 24 * 60; // a day: older values are no weather report
constexpr int MaxDataAge = 24 * 60;
// export/encoding's names, as the outputs have them.
const wxString kExportEncodings[] = { "utf-8", "utf-8-bom", "windows-1252" };

// Two rows of label and control; the control column takes the spare width.
wxFlexGridSizer* CreateLabelGrid()
{
    auto* grid = new wxFlexGridSizer(2, 2, 10, 10);
    grid->AddGrowableCol(1, 0);
    return grid;
}

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

// A one-line note whose text may be longer than the dialog is wide: it is
// shortened with an ellipsis and shown whole as a tool tip.
wxStaticText* Note(wxWindow* parent, long ellipsize)
{
    auto* note = new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
        ellipsize | wxST_NO_AUTORESIZE);
    return note;
}

void SetNote(wxStaticText* note, const wxString& text)
{
    note->SetLabelText(text);
    note->SetToolTip(text);
}

// The framework's words that its catalogues give otherwise than the
// desktop does; the program's catalogue is searched first. Listed only to be
// extracted for translation.
[[maybe_unused]] const char* const kFrameworkWords[] = {
    // TRANSLATORS: the button beside a file path that opens the file dialog,
    // as Windows names it in the language (Spanish "Examinar")
    wxTRANSLATE("Browse"),
};

} // namespace

DOptions::DOptions(wxWindow* parent, const ServerConfig& server, wxWindowID id,
    const wxString& title, const wxPoint& pos, const wxSize& size, long style,
    const wxString& regionCatalogue)
    : wxDialog(parent, id, title, pos, size, style)
{
    // Windows are created in tab order. A group box's controls are its
    // children, as wxStaticBoxSizer asks: as siblings of the box, Windows
    // may paint the box over them.
    // Three pages, so that the dialog fits a small screen.
    auto* pages = new wxNotebook(this, wxID_ANY);
    m_pages = pages;
    m_stations = new StationsPanel(pages, server, regionCatalogue);
    // TRANSLATORS: tab of the options dialog with the stations, where their
    // data comes from and their export files
    pages->AddPage(m_stations, _("Stations"));

    auto* panel = new wxPanel(pages, wxID_ANY);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);

    // TRANSLATORS: group box of the options dialog holding the interface language
    auto* general = new wxStaticBoxSizer(wxVERTICAL, panel, _("General"));
    wxWindow* generalBox = general->GetStaticBox();
    auto* generalGrid = CreateLabelGrid();
    // TRANSLATORS: the language of the program's menus and windows
    generalGrid->Add(Label(generalBox, _("Language:")), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    m_language = CreateLanguageChoice(generalBox, m_languageIds);
    m_listedLanguages = m_languageIds.size();
    generalGrid->Add(m_language, 0, wxEXPAND, 5);
    general->Add(generalGrid, 0, wxEXPAND | wxALL, 5);
    // TRANSLATORS: check box: run the program, in the tray, when the user logs in
    m_autostart = new wxCheckBox(generalBox, wxID_ANY, _("Start with the system (minimised)"));
    general->Add(m_autostart, 0, wxALL, 5);
    // TRANSLATORS: check box: closing the window hides it behind the tray
    // icon and the updates go on; File > Exit quits
    m_closeToTray = new wxCheckBox(generalBox, wxID_ANY, _("Close to the tray (updates go on)"));
    general->Add(m_closeToTray, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // That a new language waits for the next start, or that the autostart
    // entry could not be changed.
    m_generalNote = Note(generalBox, wxST_ELLIPSIZE_END);
    general->Add(m_generalNote, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    panelSizer->Add(general, 0, wxEXPAND | wxALL, 10);

    // TRANSLATORS: group box of the options dialog: refreshing the weather data
    auto* update = new wxStaticBoxSizer(wxVERTICAL, panel, _("Update"));
    wxWindow* updateBox = update->GetStaticBox();
    m_autoUpdate = new wxCheckBox(updateBox, wxID_ANY, _("Update automatically"));
    update->Add(m_autoUpdate, 0, wxALL, 5);
    // The three numbers in one column, each after its label.
    auto* numbers = new wxFlexGridSizer(2, 0, 0);
    auto* frequencyRow = new wxBoxSizer(wxHORIZONTAL);
    // TRANSLATORS: followed by a number and "minutes": how often to update
    numbers->Add(Label(updateBox, _("Frequency:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_frequency = new wxSpinCtrl(updateBox, ID_FREQUENCY, "5", wxDefaultPosition, wxDefaultSize,
        wxSP_ARROW_KEYS, MinFrequency, MaxFrequency, 1);
    frequencyRow->Add(m_frequency, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // TRANSLATORS: unit after the update frequency, as in "Frequency: 5 minutes"
    frequencyRow->Add(Label(updateBox, _("minutes")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    numbers->Add(frequencyRow, 0, wxALIGN_CENTER_VERTICAL);
    // TRANSLATORS: followed by a number of minutes; data older than that,
    // by its own observation hour, is a failed update
    numbers->Add(Label(updateBox, _("Refuse data older than (minutes, 0 = off):")), 0,
        wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_maxAge = new wxSpinCtrl(updateBox, ID_MAX_AGE, "0", wxDefaultPosition, wxDefaultSize,
        wxSP_ARROW_KEYS, 0, MaxDataAge, 0);
    m_maxAge->SetToolTip(
        // TRANSLATORS: tool tip of "Refuse data older than"
        _("The age counts from the hour the agency observed the data, not from the download. "
          "Older data is a failed update, so that stale values are never aired as current."));
    numbers->Add(m_maxAge, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // TRANSLATORS: followed by a number of minutes; after a failed update the
    // export file and the window keep the last good values for that long
    numbers->Add(Label(updateBox, _("Keep the last good values for (minutes, 0 = off):")), 0,
        wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_keepLastGood = new wxSpinCtrl(updateBox, ID_KEEP_LAST_GOOD, "0", wxDefaultPosition,
        wxDefaultSize, wxSP_ARROW_KEYS, 0, MaxKeepLastGood, 0);
    // One width for the three, 70 pixels or wider where GTK needs more: it
    // draws the arrows beside the number, and a spin button given less than
    // the room its largest value takes (four digits for the minutes, two for
    // the frequency) is squeezed below its minimum, which GTK reports as a
    // critical error on every layout.
    int numberWidth = 70;
    for (const wxSpinCtrl* spin : { m_frequency, m_maxAge, m_keepLastGood })
        numberWidth = std::max(numberWidth, spin->GetBestSize().GetWidth());
    for (wxSpinCtrl* spin : { m_frequency, m_maxAge, m_keepLastGood })
        spin->SetInitialSize(wxSize(numberWidth, -1));
    m_keepLastGood->SetToolTip(
        // TRANSLATORS: tool tip of the "Keep the last good values" minutes
        _("After a failed update, the export file and the window keep the last good values "
          "while they are younger than this. With 0 a failed update writes N/A."));
    numbers->Add(m_keepLastGood, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    update->Add(numbers, 0, wxEXPAND);
    // That a limit no longer than the frequency keeps nothing for long.
    m_keepNote = Note(updateBox, wxST_ELLIPSIZE_END);
    update->Add(m_keepNote, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    panelSizer->Add(update, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    // TRANSLATORS: group box of the options dialog: the INI files written for
    // the playout software after every update (each station's file is on
    // the Stations page)
    auto* exportBox = new wxStaticBoxSizer(wxVERTICAL, panel, _("Export"));
    wxWindow* exportParent = exportBox->GetStaticBox();
    // TRANSLATORS: check box: six more lines (status, last success,
    // observation hour, reason, the data's age, its source) after the eleven
    // of the export file
    m_extendedExport
        = new wxCheckBox(exportParent, wxID_ANY, _("Add status lines to the export file"));
    m_extendedExport->SetToolTip(
        // TRANSLATORS: tool tip of "Add status lines to the export file"
        _("Adds status=, lastSuccess=, observationHour=, reason=, observationAge= and source= "
          "after the usual eleven lines, for playout software that can refuse stale values."));
    exportBox->Add(m_extendedExport, 0, wxALL, 5);
    auto* encodingRow = new wxBoxSizer(wxHORIZONTAL);
    encodingRow->Add(Label(exportParent, _("Encoding:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_exportEncoding = new wxChoice(exportParent, ID_EXPORT_ENCODING);
    // In the order of kExportEncodings, named as on the Outputs page.
    m_exportEncoding->Append("UTF-8");
    m_exportEncoding->Append(_("UTF-8 with BOM"));
    m_exportEncoding->Append(_("Windows-1252 (Western European)"));
    m_exportEncoding->SetToolTip(
        // TRANSLATORS: tool tip of the export files' encoding (export/encoding)
        _("UTF-8 writes the export files as always. Choose Windows-1252 when the playout "
          "software shows each accented letter as two odd characters: it reads ANSI text. "
          "UTF-8 with BOM is for readers that need the mark to take UTF-8."));
    encodingRow->Add(m_exportEncoding, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    exportBox->Add(encodingRow, 0);
    panelSizer->Add(exportBox, 0, wxEXPAND | wxALL, 10);

    panel->SetSizer(panelSizer);
    // TRANSLATORS: tab of the options dialog with the language, update and
    // export settings
    pages->AddPage(panel, _("Settings"));
    m_outputs = new OutputsPanel(pages);
    // TRANSLATORS: tab of the options dialog with the output files
    pages->AddPage(m_outputs, _("Outputs"));
    // The test fetches station 1's region file, else Madrid's.
    m_connection = new ConnectionPanel(pages, [this, regionCatalogue]() {
        Settings shown;
        m_stations->GetValues(shown);
        const wxString code = shown.region.empty() ? wxString("mad") : shown.region;
        for (const Region& region : ReadRegionCatalogue(regionCatalogue)) {
            if (region.code == code)
                return std::make_pair(code, region.name);
        }
        return std::make_pair(code, code);
    });
    m_connection->SetServer(server);
    // TRANSLATORS: tab of the options dialog with the server address, the
    // proxy and the certificate file
    pages->AddPage(m_connection, _("Connection"));
    // The preview judges {name@N} against the stations as OK will number them.
    pages->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        if (m_pages->GetPage(event.GetSelection()) == m_outputs) {
            Settings shown;
            m_stations->GetValues(shown);
            m_outputs->SetStations(OutputTemplateStations(shown));
        }
    });

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK));
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(pages, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    dialogSizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizer(dialogSizer);

    // Empty notes keep a line's height, so that a text does not move the
    // controls below it.
    const int noteHeight = m_generalNote->GetTextExtent("Xg").GetHeight();
    m_generalNote->SetMinSize(wxSize(1, noteHeight));
    m_keepNote->SetMinSize(wxSize(1, noteHeight));
    Layout();

    // Extra width so that long station names and paths fit.
    const wxSize best = GetBestSize();
    SetSize(best.GetWidth() + 100, best.GetHeight());
    CentreOnScreen(wxBOTH);

    m_stations->ReleaseNoteWidth();
    // This store's own entry: each --config copy has one.
    m_autostartEnabled
        = Autostart::IsEnabled(Autostart::ConfigFileOf(wxTheApp->argv.GetArguments()));
    m_autostart->SetValue(m_autostartEnabled);

    m_language->Bind(wxEVT_CHOICE, &DOptions::OnLanguageChanged, this);
    m_keepLastGood->Bind(wxEVT_SPINCTRL, &DOptions::OnKeepChanged, this);
    m_frequency->Bind(wxEVT_SPINCTRL, [this](wxCommandEvent& event) {
        ShowKeepNote();
        event.Skip();
    });
    m_extendedExport->Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_stations->AnyExport()); });
    Bind(wxEVT_BUTTON, &DOptions::OnOk, this, wxID_OK);
    Bind(wxEVT_UPDATE_UI, &DOptions::OnUpdateUI, this, ID_FREQUENCY);

    // After sizing: the region names do not widen the dialog.
    m_stations->LoadRegions();
}

void DOptions::SetSettings(const Settings& settings)
{
    m_given = settings;
    m_stations->SetValues(settings);
    // Without a tray, closing always quits: nothing could bring the window back.
    m_closeToTray->SetValue(settings.closeToTray && wxTaskBarIcon::IsAvailable());
    m_closeToTray->Enable(wxTaskBarIcon::IsAvailable());
    m_autoUpdate->SetValue(settings.autoUpdate);
    // A value the control cannot hold is shown, and then saved, as the
    // nearest one it can.
    m_frequency->SetValue(std::clamp(settings.frequency, MinFrequency, MaxFrequency));
    m_keepLastGood->SetValue(std::clamp(settings.keepLastGood, 0, MaxKeepLastGood));
    m_keepShown = m_keepLastGood->GetValue();
    m_maxAge->SetValue(std::clamp(settings.maxAge, 0, MaxDataAge));
    ShowKeepNote();
    m_extendedExport->SetValue(settings.extendedExport);
    // A name the list does not hold selects nothing and is kept as it is.
    const auto encoding = std::find(
        std::begin(kExportEncodings), std::end(kExportEncodings), settings.exportEncoding);
    m_exportEncoding->SetSelection(encoding == std::end(kExportEncodings)
            ? wxNOT_FOUND
            : static_cast<int>(encoding - std::begin(kExportEncodings)));
    m_outputs->SetStations(OutputTemplateStations(settings));
    m_outputs->SetOutputs(settings.outputs);

    // The language in use stays selected, even one that is no longer
    // installed: OK changes nothing the user did not change.
    while (m_language->GetCount() > m_listedLanguages) {
        m_language->Delete(m_language->GetCount() - 1);
        m_languageIds.pop_back();
    }
    const auto language = std::find(m_languageIds.begin(), m_languageIds.end(), settings.language);
    int index = static_cast<int>(language - m_languageIds.begin());
    if (language == m_languageIds.end()) {
        index = m_language->Append(UnlistedLanguageName(settings.language));
        m_languageIds.push_back(settings.language);
    }
    m_language->SetSelection(index);
    m_storedLanguageIndex = index;
    SetNote(m_generalNote, wxEmptyString);
}

ServerConfig DOptions::GetServer() const
{
    return m_connection->GetServer();
}

Settings DOptions::GetSettings() const
{
    Settings settings = m_given; // the settings not shown here
    settings.units = Settings().units;
    m_stations->GetValues(settings);
    settings.autoUpdate = m_autoUpdate->GetValue();
    settings.frequency = m_frequency->GetValue();
    if (m_closeToTray->IsEnabled())
        settings.closeToTray = m_closeToTray->GetValue();
    settings.keepLastGood = m_keepLastGood->GetValue();
    settings.maxAge = m_maxAge->GetValue();
    settings.extendedExport = m_extendedExport->GetValue();
    if (const int encoding = m_exportEncoding->GetSelection(); encoding != wxNOT_FOUND)
        settings.exportEncoding = kExportEncodings[encoding];
    settings.outputs = m_outputs->GetOutputs();

    const int language = m_language->GetSelection();
    settings.language = language != wxNOT_FOUND ? m_languageIds[language] : Settings().language;
    // units: not shown here, so always the default.
    return settings;
}

void DOptions::SetPreviewValues(const OutputValues& values)
{
    m_outputs->SetPreviewValues(values);
}

void DOptions::ShowKeepNote()
{
    const int keep = m_keepLastGood->GetValue();
    const int frequency = m_frequency->GetValue();
    SetNote(m_keepNote,
        keep > 0 && keep <= frequency
            // TRANSLATORS: under "Keep the last good values for"; %d is the
            // update frequency in minutes
            ? wxString::Format(_("Not longer than the update frequency (%d min): values are kept "
                                 "for one failed update at most."),
                frequency)
            : wxString());
}

void DOptions::OnKeepChanged(wxCommandEvent& event)
{
    // Turned on: twice the frequency covers a failed update and its retry.
    if (m_keepShown == 0 && m_keepLastGood->GetValue() > 0)
        m_keepLastGood->SetValue(std::min(2 * m_frequency->GetValue(), MaxKeepLastGood));
    m_keepShown = m_keepLastGood->GetValue();
    ShowKeepNote();
    event.Skip();
}

void DOptions::OnUpdateUI(wxUpdateUIEvent& event)
{
    switch (event.GetId()) {
    case ID_FREQUENCY:
        event.Enable(m_autoUpdate->GetValue());
        break;
    default:
        break;
    }
}

void DOptions::OnLanguageChanged(wxCommandEvent&)
{
    SetNote(m_generalNote,
        m_language->GetSelection() == m_storedLanguageIndex
            ? wxString()
            // TRANSLATORS: shown in the options dialog once another language is picked
            : _("The new language takes effect at the next start."));
}

void DOptions::OnOk(wxCommandEvent& event)
{
    // A source that lacks what it needs would fail every update, and two
    // stations on one file would overwrite each other: the page names the
    // station, its box says what to fill in, and the dialog stays open.
    if (!m_stations->CheckBeforeSaving()) {
        m_pages->ChangeSelection(static_cast<size_t>(m_pages->FindPage(m_stations)));
        wxBell();
        return;
    }
    // An output on an export file, or two outputs on one, would make a
    // store both programs refuse at their next start.
    if (const std::optional<WriterFileClash> clash = FindWriterFileClash(GetSettings())) {
        m_pages->ChangeSelection(
            static_cast<size_t>(m_pages->FindPage(m_generalNote->GetParent())));
        SetNote(m_generalNote, WriterFileClashText(*clash));
        wxBell();
        return;
    }
    // The entry is the desktop's, not a setting: it changes here, and only
    // when the box was changed.
    const bool wanted = m_autostart->GetValue();
    if (wanted != m_autostartEnabled) {
        bool done = false;
        if (wanted) {
            // The copy started with the system runs minimised, on the same
            // settings, in the same working folder as this one.
            const wxArrayString arguments
                = Autostart::StartArguments(wxTheApp->argv.GetArguments());
            done = Autostart::Enable(
                wxStandardPaths::Get().GetExecutablePath(), arguments, wxGetCwd());
        } else {
            done = Autostart::Disable(Autostart::ConfigFileOf(wxTheApp->argv.GetArguments()));
        }
        if (!done) {
            SetNote(m_generalNote,
                // TRANSLATORS: the "Start with the system" entry could not be
                // written or removed; the dialog stays open
                _("The start with the system could not be changed."));
            return;
        }
        m_autostartEnabled = wanted;
    }
    event.Skip(); // the dialog's own handling ends it with OK
}
