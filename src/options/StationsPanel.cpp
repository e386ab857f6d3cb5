#include "options/StationsPanel.h"

#include "app/AppPaths.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/Warning.h"
#include "weather/state/SourceMemory.h"
#include "weather/stations/MunicipalityList.h"
#include "weather/stations/SourceSettingsCheck.h"
#include "weather/words/SourceSettingsText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

enum Column { NumberColumn, NameColumn, PlaceColumn };

// Rows the list shows without scrolling: the usual few stations.
constexpr int ShownRows = 3;

wxStaticText* NoteLine(wxWindow* parent, long ellipsize)
{
    return new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
        ellipsize | wxST_NO_AUTORESIZE);
}

void SetNoteText(wxStaticText* note, const wxString& text)
{
    note->SetLabelText(text);
    note->SetToolTip(text);
}

} // namespace

StationsPanel::StationsPanel(
    wxWindow* parent, const ServerConfig& server, const wxString& regionCatalogue)
    : wxPanel(parent, wxID_ANY)
    , m_regionCatalogue(regionCatalogue)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    // The list and its buttons side by side, so that the pickers below
    // keep their height.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListView(this, ID_LIST, wxDefaultPosition, wxDefaultSize,
        wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME);
    // TRANSLATORS: column of the station list: the station's number (1 to 9)
    m_list->AppendColumn(_("No."));
    // TRANSLATORS: column of the station list: the station's name
    m_list->AppendColumn(_("Station"));
    // TRANSLATORS: column of the station list: the station's region, or its
    // station code when no region is chosen
    m_list->AppendColumn(_("Region or code"));
    top->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);

    auto* buttons = new wxGridSizer(2, 2, 6, 6);
    // TRANSLATORS: button: adds a station to the list (at most 9)
    m_add = new wxButton(this, ID_ADD, _("Add"));
    // TRANSLATORS: button: removes the selected station from the list
    m_remove = new wxButton(this, ID_REMOVE, _("Remove"));
    // TRANSLATORS: button: moves the selected station one place up (station 1 is the top one)
    m_moveUp = new wxButton(this, ID_MOVE_UP, _("Move up"));
    // TRANSLATORS: button: moves the selected station one place down
    m_moveDown = new wxButton(this, ID_MOVE_DOWN, _("Move down"));
    for (wxButton* button : { m_add, m_remove, m_moveUp, m_moveDown })
        buttons->Add(button, 0, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_TOP);
    sizer->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    // Why OK waits, naming the station.
    m_note = NoteLine(this, wxST_ELLIPSIZE_END);
    sizer->Add(m_note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);

    m_picker = new StationPickerPanel(this, server, regionCatalogue);
    sizer->Add(m_picker, 0, wxEXPAND);

    // TRANSLATORS: group box of the options dialog: the INI file written for
    // the playout software after every update of the selected station
    auto* exportBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Export"));
    wxWindow* box = exportBox->GetStaticBox();
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    m_exportEnable = new wxCheckBox(box, ID_EXPORT_ENABLE, _("Enable export"));
    fileRow->Add(m_exportEnable, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // TRANSLATORS: the path of the export file
    fileRow->Add(new wxStaticText(box, wxID_ANY, _("File:")), 0,
        wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    // TRANSLATORS: title of the file dialog that chooses the export file
    m_exportFile = new wxFilePickerCtrl(box, ID_EXPORT_FILE, wxEmptyString, _("Select a file"),
        // TRANSLATORS: file type filter; keep "|*.ini" unchanged
        _("Ini files (*.ini)|*.ini"), wxDefaultPosition, wxDefaultSize,
        wxFLP_SAVE | wxFLP_OVERWRITE_PROMPT | wxFLP_USE_TEXTCTRL);
    fileRow->Add(m_exportFile, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    exportBox->Add(fileRow, 0, wxEXPAND);
    // The file's absolute path: where a relative one lands.
    m_exportFolder = NoteLine(box, wxST_ELLIPSIZE_MIDDLE);
    exportBox->Add(m_exportFolder, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    sizer->Add(exportBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(sizer);

    // Empty notes keep a line's height, so that a text moves nothing.
    const int noteHeight = m_note->GetTextExtent("Xg").GetHeight();
    m_note->SetMinSize(wxSize(1, noteHeight));
    m_exportFolder->SetMinSize(wxSize(1, noteHeight));
    // A few rows high; the place takes the width the number and name leave.
    // The heading measured: Windows' own fit of an empty list's heading cuts it.
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    m_list->GetColumn(NumberColumn, heading);
    m_list->SetColumnWidth(
        NumberColumn, m_list->GetTextExtent(heading.GetText() + "M").x + FromDIP(12));
    m_list->SetColumnWidth(
        NameColumn, m_list->GetTextExtent("Madrid, Ciudad Universitaria").x + 16);
    const int rowHeight = m_list->GetTextExtent("Xg").GetHeight() + 6;
    m_list->SetMinSize(
        wxSize(-1, std::max(buttons->CalcMin().GetHeight(), (ShownRows + 1) * rowHeight + 4)));
    m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        const int rest = m_list->GetClientSize().GetWidth() - m_list->GetColumnWidth(NumberColumn)
            - m_list->GetColumnWidth(NameColumn);
        m_list->SetColumnWidth(PlaceColumn, std::max(rest, 60));
        event.Skip();
    });

    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &StationsPanel::OnListSelected, this);
    m_add->Bind(wxEVT_BUTTON, &StationsPanel::OnAdd, this);
    m_remove->Bind(wxEVT_BUTTON, &StationsPanel::OnRemove, this);
    m_moveUp->Bind(wxEVT_BUTTON, &StationsPanel::OnMove, this);
    m_moveDown->Bind(wxEVT_BUTTON, &StationsPanel::OnMove, this);
    // The picker's picks and keystrokes reach the list row at once.
    Bind(wxEVT_CHOICE, &StationsPanel::OnEdited, this);
    Bind(wxEVT_TEXT, &StationsPanel::OnEdited, this);
    m_exportFile->Bind(wxEVT_FILEPICKER_CHANGED, [this](wxFileDirPickerEvent& event) {
        ShowExportFolder();
        event.Skip();
    });
    if (wxTextCtrl* text = m_exportFile->GetTextCtrl())
        text->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            ShowExportFolder();
            event.Skip();
        });
    m_exportFile->Bind(wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) { event.Enable(m_exportEnable->GetValue()); });
}

void StationsPanel::ReleaseNoteWidth()
{
    m_picker->ReleaseNoteWidth();
}

void StationsPanel::LoadRegions()
{
    m_picker->LoadRegions();
    for (const Region& region : ReadRegionCatalogue(m_regionCatalogue))
        m_regionNames[region.code] = region.name;
}

void StationsPanel::SetValues(const Settings& settings)
{
    m_roster = StationRoster(settings);
    m_shown = 0;
    SetNote(wxEmptyString);
    FillList();
    // The OpenData fields are everyone's; the picker shows them with each station.
    m_showing = true;
    m_picker->SetValues(settings.ForStation(1));
    m_showing = false;
    ShowExportFields();
    m_list->Select(0);
}

StationEntry StationsPanel::ShownEntry() const
{
    StationEntry entry = m_roster.At(m_shown);
    Settings shown;
    m_picker->GetValues(shown);
    entry.region = shown.region;
    entry.station = shown.station;
    entry.stationId = shown.stationId;
    entry.source = shown.source;
    entry.municipality = shown.municipality;
    entry.warningZone = shown.warningZone;
    entry.exportEnable = m_exportEnable->GetValue();
    // The default shown by name stays the default, which follows the station.
    const wxString file = m_exportFile->GetPath();
    if (!(entry.exportFile.empty() && file == m_roster.ExportFileAt(m_shown)))
        entry.exportFile = file;
    return entry;
}

StationRoster StationsPanel::Current() const
{
    StationRoster current = m_roster;
    current.At(m_shown) = ShownEntry();
    return current;
}

void StationsPanel::StoreShown()
{
    m_roster.At(m_shown) = ShownEntry();
}

void StationsPanel::GetValues(Settings& settings) const
{
    Current().ToSettings(settings);
    Settings shared;
    m_picker->GetValues(shared);
    settings.openDataKey = shared.openDataKey;
    settings.openDataUrl = shared.openDataUrl;
}

bool StationsPanel::AnyExport() const
{
    const StationRoster current = Current();
    for (size_t index = 0; index < current.Count(); ++index)
        if (current.At(index).exportEnable)
            return true;
    return false;
}

bool StationsPanel::CheckBeforeSaving()
{
    StoreShown();
    Settings settings;
    GetValues(settings);
    for (size_t index = 0; index < m_roster.Count(); ++index) {
        const int number = static_cast<int>(index) + 1;
        const Settings station = settings.ForStation(number);
        if (!station.municipality.empty() && !IsMunicipalityCode(station.municipality)) {
            Select(index);
            // TRANSLATORS: OK waits; %s names the station, as in "station 2
            // (Getafe)"
            SetNote(wxString::Format(
                _("The municipality of %s is not a town of the list nor a 5-digit code."),
                StationLabel(number, m_roster.At(index))));
            return false;
        }
        if (!station.warningZone.empty() && !IsWarningZone(station.warningZone)) {
            Select(index);
            // TRANSLATORS: OK waits; %s names the station, as in "station 2
            // (Getafe)"
            SetNote(wxString::Format(
                _("The warning zone of %s is not a 6-digit zone (a coastal one ends in C)."),
                StationLabel(number, m_roster.At(index))));
            return false;
        }
        if (!BlocksSaving(CheckSourceSettings(station)))
            continue;
        Select(index);
        // TRANSLATORS: OK waits; the first %s names the station, as in
        // "station 2 (Getafe)", the second says what is missing and where
        // to find it
        wxString note = wxString::Format(_("%s cannot be saved yet: %s"),
            StationLabel(number, m_roster.At(index)),
            SourceSettingsProblemText(CheckSourceSettings(station)));
        note[0] = wxToupper(note[0]); // the label is written for the middle of a sentence
        SetNote(note);
        return false;
    }
    StationFileClash clash;
    if (m_roster.FindFileClash(clash)) {
        Select(clash.second);
        SetNote(FileClashText(m_roster, clash));
        return false;
    }
    SetNote(wxEmptyString);
    return true;
}

wxString StationsPanel::Note() const
{
    return m_note->GetLabelText();
}

void StationsPanel::SetNote(const wxString& text)
{
    SetNoteText(m_note, text);
}

void StationsPanel::Select(size_t index)
{
    if (index >= m_roster.Count())
        return;
    if (index != m_shown) {
        StoreShown();
        ShowStation(index);
    }
    m_list->Select(static_cast<long>(index));
    m_list->Focus(static_cast<long>(index));
}

void StationsPanel::ShowStation(size_t index)
{
    m_shown = index;
    Settings shared;
    m_picker->GetValues(shared);
    Settings settings;
    m_roster.ToSettings(settings);
    settings.openDataKey = shared.openDataKey;
    settings.openDataUrl = shared.openDataUrl;
    // ForStation names the default file; the picker takes the place alone.
    m_showing = true;
    m_picker->SetValues(settings.ForStation(static_cast<int>(index) + 1));
    m_showing = false;
    ShowExportFields();
}

void StationsPanel::ShowExportFields()
{
    m_showing = true;
    m_exportEnable->SetValue(m_roster.At(m_shown).exportEnable);
    // An empty file is shown as the one it stands for.
    m_exportFile->SetPath(m_roster.ExportFileAt(m_shown));
    m_showing = false;
    ShowExportFolder();
    const bool several = m_roster.Count() > 1;
    // One word for the box whatever the count: "Station", "Station 2".
    m_picker->SetBoxTitle(several
            // TRANSLATORS: group box of the options dialog's Stations page
            // over the pickers of the station selected above; %d is its number
            ? wxString::Format(_("Station %d"), static_cast<int>(m_shown) + 1)
            // TRANSLATORS: the same group box when there is one station
            : _("Station"));
    m_add->Enable(m_roster.CanAdd());
    m_remove->Enable(m_roster.CanRemove());
    m_moveUp->Enable(several && m_shown > 0);
    m_moveDown->Enable(several && m_shown + 1 < m_roster.Count());
}

void StationsPanel::ShowExportFolder()
{
    // The same file the update writes, whichever folder the program runs in.
    const wxString path = AppPaths::ExportFilePath(m_exportFile->GetPath());
    // TRANSLATORS: under the export path; %s is the absolute path of the
    // file (a relative path lies in the program's per-user data folder)
    SetNoteText(
        m_exportFolder, path.empty() ? wxString() : wxString::Format(_("Written to %s"), path));
}

void StationsPanel::FillList()
{
    m_showing = true;
    m_list->DeleteAllItems();
    for (size_t index = 0; index < m_roster.Count(); ++index) {
        m_list->InsertItem(static_cast<long>(index), wxString::Format("%zu", index + 1));
        ShowRow(index, m_roster.At(index));
    }
    m_showing = false;
}

void StationsPanel::ShowRow(size_t index, const StationEntry& entry)
{
    const auto region = m_regionNames.find(entry.region);
    wxString place = region != m_regionNames.end() ? region->second : entry.region;
    wxString name = entry.station;
    if (name.empty() && !entry.stationId.empty()) {
        // Added by its code: the code says where, the name its file gave
        // (the Check button and every update learn it) says which.
        place = entry.stationId;
        name = SourceMemory::Shared().StationName(entry.stationId);
        if (name.empty())
            name = entry.stationId;
    }
    if (place.empty())
        place = entry.stationId;
    const long row = static_cast<long>(index);
    m_list->SetItem(row, NameColumn, name);
    m_list->SetItem(row, PlaceColumn, place);
}

void StationsPanel::OnListSelected(wxListEvent& event)
{
    if (m_showing || event.GetIndex() < 0)
        return;
    const size_t index = static_cast<size_t>(event.GetIndex());
    if (index == m_shown)
        return;
    StoreShown();
    SetNote(wxEmptyString);
    ShowStation(index);
}

void StationsPanel::OnAdd(wxCommandEvent&)
{
    StoreShown();
    // In the shown station's region: its list is already here.
    const wxString region = m_roster.At(m_shown).region;
    if (!m_roster.Add())
        return;
    m_roster.At(m_roster.Count() - 1).region = region;
    FillList();
    SetNote(wxEmptyString);
    Select(m_roster.Count() - 1);
}

void StationsPanel::OnRemove(wxCommandEvent&)
{
    const size_t index = m_shown;
    if (!m_roster.Remove(index))
        return;
    m_shown = std::min(index, m_roster.Count() - 1);
    FillList();
    SetNote(wxEmptyString);
    ShowStation(m_shown);
    m_list->Select(static_cast<long>(m_shown));
}

void StationsPanel::OnMove(wxCommandEvent& event)
{
    StoreShown();
    const bool up = event.GetId() == ID_MOVE_UP;
    if (!(up ? m_roster.MoveUp(m_shown) : m_roster.MoveDown(m_shown)))
        return;
    // The pickers keep showing the same station: only its place changed.
    m_shown = up ? m_shown - 1 : m_shown + 1;
    FillList();
    SetNote(wxEmptyString);
    ShowExportFields();
    m_showing = true;
    m_list->Select(static_cast<long>(m_shown));
    m_list->Focus(static_cast<long>(m_shown));
    m_showing = false;
}

void StationsPanel::OnEdited(wxCommandEvent& event)
{
    if (!m_showing)
        ShowRow(m_shown, ShownEntry());
    event.Skip();
}
