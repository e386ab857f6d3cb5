#include "options/DOptions.h"

#include "app/AppPaths.h"
#include "app/Autostart.h"
#include "options/LanguageChoice.h"
#include "options/StationCodePanel.h"
#include "options/OutputsPanel.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/source/StationListWorker.h"

#include <wx/activityindicator.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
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

namespace {

constexpr int MinFrequency = 1;
constexpr int MaxFrequency = 60;
constexpr int MaxKeepLastGood = 24 * 60; // a day: older values are no weather report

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

// Why the station list is missing or incomplete, in one line.
wxString ListProblemText(const DownloadStatus& status, bool gotNames)
{
    const wxString reason = FailureReasonText(status.reason, status.httpStatus);
    if (gotNames)
        // TRANSLATORS: %s is the reason, e.g. "timed out"
        return wxString::Format(_("The station list may be incomplete: %s."), reason);
    // TRANSLATORS: %s is the reason, e.g. "no connection" or "HTTP 503"
    return wxString::Format(_("The station list could not be downloaded: %s."), reason);
}

wxString MissingStationText()
{
    // TRANSLATORS: %s is the stored station name
    return _("\"%s\" is not in the downloaded list; it stays selected.");
}

} // namespace

DOptions::DOptions(wxWindow* parent, const ServerConfig& server, wxWindowID id,
    const wxString& title, const wxPoint& pos, const wxSize& size, long style,
    const wxString& regionCatalogue)
    : wxDialog(parent, id, title, pos, size, style)
    , m_server(server)
    , m_regionCatalogue(regionCatalogue)
{
    // Windows are created in tab order, each group box before its contents.
    auto* pages = new wxNotebook(this, wxID_ANY);
    auto* panel = new wxPanel(pages, wxID_ANY);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);

    // TRANSLATORS: group box of the options dialog: the weather station's place
    auto* city = new wxStaticBoxSizer(wxVERTICAL, panel, _("City"));
    auto* cityGrid = CreateLabelGrid();
    // TRANSLATORS: an autonomous community of Spain, as the weather agency groups its stations
    cityGrid->Add(Label(panel, _("Region:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    m_region = new wxChoice(panel, ID_REGION);
    cityGrid->Add(m_region, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 0);
    // TRANSLATORS: the weather station whose observations are shown
    cityGrid->Add(Label(panel, _("Station:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    m_station = new wxChoice(panel, wxID_ANY);
    cityGrid->Add(m_station, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 0);
    city->Add(cityGrid, 0, wxEXPAND | wxALL, 5);
    // The station list's state: progress, or why it is empty or incomplete.
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_stationBusy = new wxActivityIndicator(panel, wxID_ANY);
    listRow->Add(
        m_stationBusy, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    m_stationNote = Note(panel, wxST_ELLIPSIZE_END);
    listRow->Add(m_stationNote, 1, wxALIGN_CENTER_VERTICAL, 0);
    // TRANSLATORS: button that downloads the station list again
    m_retry = new wxButton(panel, wxID_ANY, _("Retry"));
    listRow->Add(m_retry, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    city->Add(listRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    m_stationCode = new StationCodePanel(panel, m_server, [this] {
        const int region = m_region->GetSelection();
        return region == wxNOT_FOUND ? wxString() : m_regionCodes[region];
    });
    city->Add(m_stationCode, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    panelSizer->Add(city, 0, wxEXPAND | wxALL, 10);

    // TRANSLATORS: group box of the options dialog holding the interface language
    auto* general = new wxStaticBoxSizer(wxVERTICAL, panel, _("General"));
    auto* generalGrid = CreateLabelGrid();
    // TRANSLATORS: the language of the program's menus and windows
    generalGrid->Add(Label(panel, _("Language:")), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    m_language = CreateLanguageChoice(panel, m_languageIds);
    m_listedLanguages = m_languageIds.size();
    generalGrid->Add(m_language, 0, wxEXPAND, 5);
    general->Add(generalGrid, 0, wxEXPAND | wxALL, 5);
    // TRANSLATORS: check box: run the program, in the tray, when the user logs in
    m_autostart = new wxCheckBox(panel, wxID_ANY, _("Start with the system (minimised)"));
    general->Add(m_autostart, 0, wxALL, 5);
    // That a new language waits for the next start, or that the autostart
    // entry could not be changed.
    m_generalNote = Note(panel, wxST_ELLIPSIZE_END);
    general->Add(m_generalNote, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    panelSizer->Add(general, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    // TRANSLATORS: group box of the options dialog: refreshing the weather data
    auto* update = new wxStaticBoxSizer(wxVERTICAL, panel, _("Update"));
    m_autoUpdate = new wxCheckBox(panel, wxID_ANY, _("Update automatically"));
    update->Add(m_autoUpdate, 0, wxALL, 5);
    auto* frequencyRow = new wxBoxSizer(wxHORIZONTAL);
    // TRANSLATORS: followed by a number and "minutes": how often to update
    frequencyRow->Add(Label(panel, _("Frequency:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_frequency = new wxSpinCtrl(panel, ID_FREQUENCY, "5", wxDefaultPosition, wxDefaultSize,
        wxSP_ARROW_KEYS, MinFrequency, MaxFrequency, 1);
    // 70 pixels, or wider where the arrows need more room: GTK draws its
    // buttons beside the number and cannot squeeze them into 70.
    m_frequency->SetInitialSize(wxSize(std::max(70, m_frequency->GetBestSize().GetWidth()), -1));
    frequencyRow->Add(m_frequency, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // TRANSLATORS: unit after the update frequency, as in "Frequency: 5 minutes"
    frequencyRow->Add(Label(panel, _("minutes")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    update->Add(frequencyRow, 0, wxEXPAND, 5);
    auto* keepRow = new wxBoxSizer(wxHORIZONTAL);
    // TRANSLATORS: followed by a number of minutes; after a failed update the
    // export file and the window keep the last good values for that long
    keepRow->Add(Label(panel, _("Keep the last good values for (minutes, 0 = off):")), 0,
        wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_keepLastGood = new wxSpinCtrl(panel, ID_KEEP_LAST_GOOD, "0", wxDefaultPosition, wxDefaultSize,
        wxSP_ARROW_KEYS, 0, MaxKeepLastGood, 0);
    m_keepLastGood->SetToolTip(
        // TRANSLATORS: tool tip of the "Keep the last good values" minutes
        _("After a failed update, the export file and the window keep the last good values "
          "while they are younger than this. With 0 a failed update writes N/A."));
    keepRow->Add(m_keepLastGood, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    update->Add(keepRow, 0, wxEXPAND, 5);
    // That a limit no longer than the frequency keeps nothing for long.
    m_keepNote = Note(panel, wxST_ELLIPSIZE_END);
    update->Add(m_keepNote, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    panelSizer->Add(update, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    // TRANSLATORS: group box of the options dialog: the INI file written for
    // the playout software after every update
    auto* exportBox = new wxStaticBoxSizer(wxVERTICAL, panel, _("Export"));
    m_exportEnable = new wxCheckBox(panel, wxID_ANY, _("Enable export"));
    exportBox->Add(m_exportEnable, 0, wxALL, 5);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    // TRANSLATORS: the path of the export file
    fileRow->Add(Label(panel, _("File:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // TRANSLATORS: title of the file dialog that chooses the export file
    m_exportFile = new wxFilePickerCtrl(panel, ID_EXPORT_FILE, wxEmptyString, _("Select a file"),
        // TRANSLATORS: file type filter; keep "|*.ini" unchanged
        _("Ini files (*.ini)|*.ini"), wxDefaultPosition, wxDefaultSize,
        wxFLP_SAVE | wxFLP_OVERWRITE_PROMPT | wxFLP_USE_TEXTCTRL);
    fileRow->Add(m_exportFile, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    exportBox->Add(fileRow, 0, wxEXPAND, 5);
    // The file's absolute path: where a relative one lands.
    m_exportFolder = Note(panel, wxST_ELLIPSIZE_MIDDLE);
    exportBox->Add(m_exportFolder, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    // TRANSLATORS: check box: four more lines (status, last success,
    // observation hour, reason) after the eleven of the export file
    m_extendedExport = new wxCheckBox(panel, wxID_ANY, _("Add status lines to the export file"));
    m_extendedExport->SetToolTip(
        // TRANSLATORS: tool tip of "Add status lines to the export file"
        _("Adds status=, lastSuccess=, observationHour= and reason= after the usual eleven "
          "lines, for playout software that can refuse stale values."));
    exportBox->Add(m_extendedExport, 0, wxALL, 5);
    panelSizer->Add(exportBox, 0, wxEXPAND | wxALL, 10);

    panel->SetSizer(panelSizer);
    // TRANSLATORS: tab of the options dialog with the station, update and
    // export settings
    pages->AddPage(panel, _("Settings"));
    m_outputs = new OutputsPanel(pages);
    // TRANSLATORS: tab of the options dialog with the output files
    pages->AddPage(m_outputs, _("Outputs"));

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK));
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(pages, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    dialogSizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizer(dialogSizer);

    // The station note is sized for the usual failure, then emptied: a
    // longer text (a long station name) is shortened rather than widening
    // the dialog, and shown whole as its tool tip.
    DownloadStatus usualFailure;
    usualFailure.reason = FailureReason::ConnectionFailed;
    const wxString usualNotes[] = {
        ListProblemText(usualFailure, false),
        wxString::Format(MissingStationText(), "Madrid, Ciudad Universitaria"),
    };
    int noteWidth = 0;
    for (const wxString& note : usualNotes)
        noteWidth = std::max(noteWidth, m_stationNote->GetTextExtent(note).GetWidth());
    SetNote(m_stationNote, usualNotes[0]);
    m_stationNote->SetMinSize(wxSize(noteWidth, -1));
    m_generalNote->SetMinSize(wxSize(1, m_stationNote->GetBestSize().GetHeight()));
    m_exportFolder->SetMinSize(wxSize(1, m_stationNote->GetBestSize().GetHeight()));
    m_keepNote->SetMinSize(wxSize(1, m_stationNote->GetBestSize().GetHeight()));
    Layout();

    // Extra width so that long station names and paths fit.
    const wxSize best = GetBestSize();
    SetSize(best.GetWidth() + 100, best.GetHeight());
    CentreOnScreen(wxBOTH);

    m_stationNote->SetMinSize(wxSize(1, -1));
    SetNote(m_stationNote, wxEmptyString);
    m_stationBusy->Hide();
    m_retry->Disable();
    // This store's own entry: each --config copy has one.
    m_autostartEnabled = Autostart::IsEnabled(Autostart::ConfigFileOf(wxTheApp->argv.GetArguments()));
    m_autostart->SetValue(m_autostartEnabled);

    Bind(EVT_STATION_LIST, &DOptions::OnStationList, this);
    m_retry->Bind(wxEVT_BUTTON, &DOptions::OnRetry, this);
    m_language->Bind(wxEVT_CHOICE, &DOptions::OnLanguageChanged, this);
    m_exportFile->Bind(wxEVT_FILEPICKER_CHANGED, &DOptions::OnExportFileChanged, this);
    if (wxTextCtrl* text = m_exportFile->GetTextCtrl())
        text->Bind(wxEVT_TEXT, &DOptions::OnExportTextChanged, this);
    m_keepLastGood->Bind(wxEVT_SPINCTRL, &DOptions::OnKeepChanged, this);
    m_frequency->Bind(wxEVT_SPINCTRL, [this](wxCommandEvent& event) {
        ShowKeepNote();
        event.Skip();
    });
    m_extendedExport->Bind(wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) { event.Enable(m_exportEnable->GetValue()); });
    Bind(wxEVT_BUTTON, &DOptions::OnOk, this, wxID_OK);

    // After sizing: the region names do not widen the dialog.
    LoadRegions();
}

DOptions::~DOptions()
{
    // A download still running stops soon; its list is dropped. The links
    // join their threads as they go.
    DropStationFetch();
}

void DOptions::SetSettings(const Settings& settings)
{
    m_given = settings;
    m_stationCode->SetValues(settings.stationId, settings.openDataKey);
    m_exportEnable->SetValue(settings.exportEnable);
    m_exportFile->SetPath(settings.exportFile);
    ShowExportFolder();
    m_autoUpdate->SetValue(settings.autoUpdate);
    // A value the control cannot hold is shown, and then saved, as the
    // nearest one it can.
    m_frequency->SetValue(std::clamp(settings.frequency, MinFrequency, MaxFrequency));
    m_keepLastGood->SetValue(std::clamp(settings.keepLastGood, 0, MaxKeepLastGood));
    m_keepShown = m_keepLastGood->GetValue();
    ShowKeepNote();
    m_extendedExport->SetValue(settings.extendedExport);
    m_outputs->SetOutputs(settings.outputs);

    // A region the catalogue lacks stays selected as an extra entry named by
    // its code; one from an earlier call goes first.
    while (m_region->GetCount() > m_catalogueRegions) {
        m_region->Delete(m_region->GetCount() - 1);
        m_regionCodes.RemoveAt(m_regionCodes.size() - 1);
    }
    m_storedRegion = settings.region;
    m_storedStation = settings.station;
    int region = m_regionCodes.Index(settings.region, true);
    if (region == wxNOT_FOUND && !settings.region.empty()) {
        region = m_region->Append(settings.region);
        m_regionCodes.Add(settings.region);
    }
    m_region->SetSelection(region);
    LoadStations();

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

Settings DOptions::GetSettings() const
{
    Settings settings = m_given; // the source, OpenData's address, the age limit
    settings.units = Settings().units;
    settings.stationId = m_stationCode->StationCode();
    settings.openDataKey = m_stationCode->OpenDataKey();
    settings.autoUpdate = m_autoUpdate->GetValue();
    settings.frequency = m_frequency->GetValue();
    settings.exportEnable = m_exportEnable->GetValue();
    settings.exportFile = m_exportFile->GetPath();
    settings.keepLastGood = m_keepLastGood->GetValue();
    settings.extendedExport = m_extendedExport->GetValue();
    settings.outputs = m_outputs->GetOutputs();

    const int region = m_region->GetSelection();
    settings.region = region != wxNOT_FOUND ? m_regionCodes[region] : wxString();
    settings.station = m_station->GetStringSelection();

    const int language = m_language->GetSelection();
    settings.language = language != wxNOT_FOUND ? m_languageIds[language] : Settings().language;
    // units: not shown here, so always the default.
    return settings;
}

void DOptions::SetPreviewValues(const OutputValues& values)
{
    m_outputs->SetPreviewValues(values);
}

wxString DOptions::StationListNote() const
{
    return m_stationNote->GetLabelText();
}

void DOptions::LoadRegions()
{
    for (const Region& region : ReadRegionCatalogue(m_regionCatalogue)) {
        m_region->Append(region.name);
        m_regionCodes.Add(region.code);
    }
    m_catalogueRegions = m_regionCodes.size();
}

void DOptions::DropStationFetch()
{
    if (m_stationFetch) {
        m_stationFetch->Detach();
        // Its thread ends soon: it is joined later, not while the user waits.
        m_retiredFetches.push_back(std::move(m_stationFetch));
    }
    m_retiredFetches.erase(std::remove_if(m_retiredFetches.begin(), m_retiredFetches.end(),
                               [](const auto& link) { return !link->IsRunning(); }),
        m_retiredFetches.end());
}

void DOptions::LoadStations()
{
    // Whatever is still coming is for an earlier pick.
    DropStationFetch();
    ++m_stationGeneration;
    m_loadingStations = false;

    m_station->Clear();
    const int region = m_region->GetSelection();
    if (region == wxNOT_FOUND) {
        wxString note;
        if (m_catalogueRegions == 0)
            // TRANSLATORS: %s is the file name, regions.ini
            note = wxString::Format(_("The region list (%s) is missing or empty."),
                wxFileName(m_regionCatalogue).GetFullName());
        ShowListState(note, false, false);
        return;
    }
    // The stored station stays selected until the list comes, and after it
    // when the list lacks it, so that OK keeps it.
    const wxString& code = m_regionCodes[region];
    if (code == m_storedRegion && !m_storedStation.empty())
        m_station->SetSelection(m_station->Append(m_storedStation));

    if (static_cast<size_t>(region) >= m_catalogueRegions) {
        ShowListState(wxString::Format(
                          // TRANSLATORS: %s is a region code such as "mad"
                          _("The region list has no region \"%s\"; it stays selected."), code),
            false, false);
        return;
    }
    m_stationFetch = std::make_shared<StationListLink>(this);
    if (!StartStationListDownload(m_server, code, m_stationGeneration, m_stationFetch)) {
        m_stationFetch.reset();
        DownloadStatus status;
        status.reason = FailureReason::ConnectionFailed;
        ShowListState(ListProblemText(status, false), false, true);
        return;
    }
    m_loadingStations = true;
    // TRANSLATORS: shown while the station list of a region is downloaded
    ShowListState(_("Downloading the station list..."), true, false);
}

void DOptions::ShowListState(const wxString& text, bool busy, bool canRetry)
{
    SetNote(m_stationNote, text);
    if (busy) {
        m_stationBusy->Show();
        m_stationBusy->Start();
    } else {
        m_stationBusy->Stop();
        m_stationBusy->Hide();
    }
    m_retry->Enable(canRetry);
    m_stationNote->GetParent()->Layout();
}

void DOptions::ShowExportFolder()
{
    // The same file the update writes, whichever folder the program runs in.
    const wxString path = AppPaths::ExportFilePath(m_exportFile->GetPath());
    // TRANSLATORS: under the export path; %s is the absolute path of the
    // file (a relative path lies in the program's per-user data folder)
    SetNote(m_exportFolder, path.empty() ? wxString() : wxString::Format(_("Written to %s"), path));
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
    case ID_EXPORT_FILE:
        event.Enable(m_exportEnable->GetValue());
        break;
    case ID_FREQUENCY:
        event.Enable(m_autoUpdate->GetValue());
        break;
    default:
        break;
    }
}

void DOptions::OnRegionChanged(wxCommandEvent&)
{
    LoadStations();
}

void DOptions::OnRetry(wxCommandEvent&)
{
    LoadStations();
}

void DOptions::OnStationList(wxThreadEvent& event)
{
    const auto result = event.GetPayload<StationListResult>();
    if (result.generation != m_stationGeneration)
        return; // a late list for a region picked before
    DropStationFetch();
    m_loadingStations = false;

    const wxString wanted = m_station->GetStringSelection();
    m_station->Clear();
    int selection = wxNOT_FOUND;
    for (const wxString& name : result.names) {
        const int added = m_station->Append(name);
        if (selection == wxNOT_FOUND && !wanted.empty() && name.IsSameAs(wanted, false))
            selection = added;
    }
    const bool wantedMissing = !wanted.empty() && selection == wxNOT_FOUND;
    if (wantedMissing)
        selection = m_station->Append(wanted);
    m_station->SetSelection(selection);

    wxString note;
    bool failed = true;
    if (result.status.reason != FailureReason::None)
        note = ListProblemText(result.status, !result.names.empty());
    else if (result.names.empty())
        // TRANSLATORS: the agency's file arrived but lists no station
        note = _("The downloaded station list is empty.");
    else
        failed = false;
    if (!failed && wantedMissing)
        note = wxString::Format(MissingStationText(), wanted);
    ShowListState(note, false, failed);
}

void DOptions::OnLanguageChanged(wxCommandEvent&)
{
    SetNote(m_generalNote,
        m_language->GetSelection() == m_storedLanguageIndex
            ? wxString()
            // TRANSLATORS: shown in the options dialog once another language is picked
            : _("The new language takes effect at the next start."));
}

void DOptions::OnExportFileChanged(wxFileDirPickerEvent& event)
{
    ShowExportFolder();
    event.Skip();
}

void DOptions::OnExportTextChanged(wxCommandEvent& event)
{
    ShowExportFolder();
    event.Skip();
}

void DOptions::OnOk(wxCommandEvent& event)
{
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

// clang-format off
wxBEGIN_EVENT_TABLE(DOptions, wxDialog)
    EVT_UPDATE_UI(DOptions::ID_EXPORT_FILE, DOptions::OnUpdateUI)
    EVT_UPDATE_UI(DOptions::ID_FREQUENCY, DOptions::OnUpdateUI)
    EVT_CHOICE(DOptions::ID_REGION, DOptions::OnRegionChanged)
wxEND_EVENT_TABLE()
