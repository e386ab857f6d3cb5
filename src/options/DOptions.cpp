#include "options/DOptions.h"

#include "options/LanguageChoice.h"
#include "options/core/RegionCatalogue.h"
#include "options/core/StationList.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int MinFrequency = 1;
constexpr int MaxFrequency = 60;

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

} // namespace

DOptions::DOptions(wxWindow* parent, const ServerConfig& server, wxWindowID id,
    const wxString& title, const wxPoint& pos, const wxSize& size, long style,
    const wxString& regionCatalogue)
    : wxDialog(parent, id, title, pos, size, style)
    , m_server(server)
    , m_regionCatalogue(regionCatalogue)
{
    // Windows are created in tab order, each group box before its contents.
    auto* panel = new wxPanel(this, wxID_ANY);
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
    panelSizer->Add(city, 0, wxEXPAND | wxALL, 10);

    // TRANSLATORS: group box of the options dialog holding the interface language
    auto* general = new wxStaticBoxSizer(wxHORIZONTAL, panel, _("General"));
    auto* generalGrid = CreateLabelGrid();
    // TRANSLATORS: the language of the program's menus and windows
    generalGrid->Add(Label(panel, _("Language:")), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    m_language = CreateLanguageChoice(panel, m_languageIds);
    generalGrid->Add(m_language, 0, wxEXPAND, 5);
    general->Add(generalGrid, 1, wxEXPAND | wxALL, 5);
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
    panelSizer->Add(exportBox, 0, wxEXPAND | wxALL, 10);

    panel->SetSizer(panelSizer);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK));
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(panel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    dialogSizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizer(dialogSizer);
    Layout();

    // Extra width so that long station names and paths fit.
    const wxSize best = GetBestSize();
    SetSize(best.GetWidth() + 100, best.GetHeight());
    CentreOnScreen(wxBOTH);

    // After sizing: the region names do not widen the dialog.
    LoadRegions();
}

DOptions::~DOptions() = default;

void DOptions::SetSettings(const Settings& settings)
{
    m_exportEnable->SetValue(settings.exportEnable);
    m_exportFile->SetPath(settings.exportFile);
    m_autoUpdate->SetValue(settings.autoUpdate);
    // A value the control cannot hold is shown, and then saved, as the
    // nearest one it can.
    m_frequency->SetValue(std::clamp(settings.frequency, MinFrequency, MaxFrequency));

    // A region the catalogue lacks selects nothing and downloads nothing.
    m_region->SetSelection(m_regionCodes.Index(settings.region, true));
    LoadStations();
    for (unsigned int i = 0; i < m_station->GetCount(); ++i) {
        if (m_station->GetString(i).IsSameAs(settings.station, false)) {
            m_station->SetSelection(i);
            break;
        }
    }

    const auto language = std::find(m_languageIds.begin(), m_languageIds.end(), settings.language);
    m_language->SetSelection(
        language == m_languageIds.end() ? 0 : static_cast<int>(language - m_languageIds.begin()));
}

Settings DOptions::GetSettings() const
{
    Settings settings;
    settings.autoUpdate = m_autoUpdate->GetValue();
    settings.frequency = m_frequency->GetValue();
    settings.exportEnable = m_exportEnable->GetValue();
    settings.exportFile = m_exportFile->GetPath();

    const int region = m_region->GetSelection();
    if (region != wxNOT_FOUND)
        settings.region = m_regionCodes[region];
    settings.station = m_station->GetStringSelection();

    const int language = m_language->GetSelection();
    if (language != wxNOT_FOUND)
        settings.language = m_languageIds[language];
    // units: not shown here, so always the default.
    return settings;
}

void DOptions::LoadRegions()
{
    for (const Region& region : ReadRegionCatalogue(m_regionCatalogue)) {
        m_region->Append(region.name);
        m_regionCodes.Add(region.code);
    }
}

void DOptions::LoadStations()
{
    // Emptied first, so a failed download leaves no stale stations.
    m_station->Clear();
    const int region = m_region->GetSelection();
    if (region == wxNOT_FOUND)
        return;
    wxBusyCursor busy;
    for (const wxString& name : FetchStationNames(m_server, m_regionCodes[region]))
        m_station->Append(name);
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

// clang-format off
wxBEGIN_EVENT_TABLE(DOptions, wxDialog)
    EVT_UPDATE_UI(DOptions::ID_EXPORT_FILE, DOptions::OnUpdateUI)
    EVT_UPDATE_UI(DOptions::ID_FREQUENCY, DOptions::OnUpdateUI)
    EVT_CHOICE(DOptions::ID_REGION, DOptions::OnRegionChanged)
wxEND_EVENT_TABLE()
