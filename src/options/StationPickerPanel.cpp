#include "options/StationPickerPanel.h"

#include "options/MunicipalityField.h"
#include "options/StationCodePanel.h"
#include "options/WarningZoneField.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/stations/StationListWorker.h"
#include "weather/stations/StationSelection.h"
#include "weather/words/SourceSettingsText.h"

#include <wx/activityindicator.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <iterator>

namespace {

// city/source's values, in the order of the source choice.
const char* const SourceTokens[] = { "", "region", "station", "opendata" };

// A one-line note whose text may be longer than the dialog is wide: it is
// shortened with an ellipsis and shown whole as a tool tip.
wxStaticText* Note(wxWindow* parent)
{
    return new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
        wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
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

StationPickerPanel::StationPickerPanel(
    wxWindow* parent, const ServerConfig& server, const wxString& regionCatalogue)
    : wxPanel(parent, wxID_ANY)
    , m_server(server)
    , m_regionCatalogue(regionCatalogue)
{
    // The box's controls are its children, as wxStaticBoxSizer asks: as
    // siblings of the box, Windows may paint the box over them.
    // TRANSLATORS: group box of the options dialog: the weather station
    auto* city = new wxStaticBoxSizer(wxVERTICAL, this, _("Station"));
    m_box = city->GetStaticBox();
    wxWindow* box = m_box;

    auto* grid = new wxFlexGridSizer(2, 8, 10);
    grid->AddGrowableCol(1, 0);
    // TRANSLATORS: where the weather data comes from: the region's file,
    // the station's own file or the agency's OpenData service
    wxStaticText* labels[3];
    labels[0] = new wxStaticText(box, wxID_ANY, _("Source:"));
    grid->Add(labels[0], 0, wxALIGN_CENTER_VERTICAL);
    m_source = new wxChoice(box, ID_SOURCE);
    // TRANSLATORS: data source: the region file, then the station's file, then OpenData
    m_source->Append(_("Automatic"));
    // TRANSLATORS: data source: the region's file of observations, alone
    m_source->Append(_("Region file only"));
    // TRANSLATORS: data source: the station's own file of observations, alone
    m_source->Append(_("Station's file only"));
    // TRANSLATORS: data source: the agency's OpenData service, alone
    m_source->Append(_("OpenData only"));
    m_source->SetSelection(0);
    m_source->SetToolTip(
        // TRANSLATORS: tool tip of the data source
        _("Automatic: the region file first; when it fails, the station's file (with a station "
          "code), then OpenData (with a key)."));
    grid->Add(m_source, 1, wxEXPAND);
    // TRANSLATORS: an autonomous community of Spain, as the weather agency groups its stations
    labels[1] = new wxStaticText(box, wxID_ANY, _("Region:"));
    grid->Add(labels[1], 0, wxALIGN_CENTER_VERTICAL);
    m_region = new wxChoice(box, ID_REGION);
    grid->Add(m_region, 1, wxEXPAND);
    // TRANSLATORS: the weather station whose observations are shown
    labels[2] = new wxStaticText(box, wxID_ANY, _("Station:"));
    grid->Add(labels[2], 0, wxALIGN_CENTER_VERTICAL);
    m_station = new wxChoice(box, ID_STATION);
    grid->Add(m_station, 1, wxEXPAND);
    city->Add(grid, 0, wxEXPAND | wxALL, 5);

    // The station list's state: progress, or why it is empty or incomplete.
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_stationBusy = new wxActivityIndicator(box, wxID_ANY);
    listRow->Add(
        m_stationBusy, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    m_stationNote = Note(box);
    listRow->Add(m_stationNote, 1, wxALIGN_CENTER_VERTICAL, 0);
    // TRANSLATORS: button that downloads the station list again
    m_retry = new wxButton(box, ID_RETRY, _("Retry"));
    listRow->Add(m_retry, 0, wxLEFT | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    city->Add(listRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    m_stationCode = new StationCodePanel(box, m_server, [this] { return SelectedRegionCode(); });
    city->Add(m_stationCode, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    m_sourceNote = Note(box);
    // The forecast's town, below what the source lacks: that line speaks of
    // the fields above it.
    m_municipality = new MunicipalityField(box);
    // The warnings come from the municipality's province; a zone narrows them.
    m_warningZone = new WarningZoneField(box, KeptZonesNow);
    // One column of labels for the whole box.
    int labelWidth = std::max(
        { m_stationCode->LabelWidth(), m_municipality->LabelWidth(), m_warningZone->LabelWidth() });
    for (const wxStaticText* label : labels)
        labelWidth = std::max(labelWidth, label->GetBestSize().GetWidth());
    for (wxStaticText* label : labels)
        label->SetMinSize(wxSize(labelWidth, -1));
    m_stationCode->SetLabelWidth(labelWidth);
    m_municipality->SetLabelWidth(labelWidth);
    m_warningZone->SetLabelWidth(labelWidth);
    city->Add(m_sourceNote, 0, wxEXPAND | wxALL, 5);
    city->Add(m_municipality, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    city->Add(m_warningZone, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(city, 0, wxEXPAND | wxALL, 10);
    SetSizer(sizer);

    // Sized for the usual failure, then emptied (see ReleaseNoteWidth).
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
    m_sourceNote->SetMinSize(wxSize(1, m_stationNote->GetBestSize().GetHeight()));

    m_stationBusy->Hide();
    m_retry->Disable();
    m_retry->Hide();

    Bind(EVT_STATION_LIST, &StationPickerPanel::OnStationList, this);
    m_region->Bind(wxEVT_CHOICE, &StationPickerPanel::OnRegionChanged, this);
    m_retry->Bind(wxEVT_BUTTON, &StationPickerPanel::OnRetry, this);
    // Any pick or keystroke in the box may change what the source lacks;
    // these reach the panel from the box's controls.
    Bind(wxEVT_CHOICE, &StationPickerPanel::OnEdited, this);
    Bind(wxEVT_TEXT, &StationPickerPanel::OnEdited, this);
}

StationPickerPanel::~StationPickerPanel()
{
    // A download still running stops soon; its list is dropped. The links
    // join their threads as they go.
    DropStationFetch();
}

void StationPickerPanel::ReleaseNoteWidth()
{
    m_stationNote->SetMinSize(wxSize(1, -1));
    SetNote(m_stationNote, wxEmptyString);
}

void StationPickerPanel::SetValues(const Settings& settings)
{
    m_stationCode->SetValues(settings.stationId, settings.openDataKey, settings.openDataUrl);
    m_municipality->SetCode(settings.municipality);
    m_warningZone->SetZone(settings.warningZone);
    m_warningZone->SetMunicipality(settings.municipality);
    m_storedSource = settings.source;
    const auto known = std::find_if(std::begin(SourceTokens), std::end(SourceTokens),
        [&](const char* token) { return settings.source == token; });
    m_source->SetSelection(known == std::end(SourceTokens)
            ? 0 // read as automatic by the update too
            : static_cast<int>(known - std::begin(SourceTokens)));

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
}

void StationPickerPanel::GetValues(Settings& settings) const
{
    const int source = m_source->GetSelection();
    settings.source = source > 0 ? wxString(SourceTokens[source]) : wxString();
    const bool storedKnown = std::any_of(std::begin(SourceTokens), std::end(SourceTokens),
        [this](const char* token) { return m_storedSource == token; });
    if (source <= 0 && !storedKnown)
        settings.source = m_storedSource; // a value of its own, shown as automatic: untouched
    settings.region = SelectedRegionCode();
    settings.station = m_station->GetStringSelection();
    settings.stationId = m_stationCode->StationCode();
    settings.openDataKey = m_stationCode->OpenDataKey();
    settings.openDataUrl = m_stationCode->OpenDataUrl();
    settings.municipality = m_municipality->Code();
    settings.warningZone = m_warningZone->Zone();
}

SourceSettingsProblem StationPickerPanel::Problem() const
{
    Settings settings;
    GetValues(settings);
    return CheckSourceSettings(settings);
}

wxString StationPickerPanel::StationListNote() const
{
    return m_stationNote->GetLabelText();
}

wxString StationPickerPanel::SourceNote() const
{
    return m_sourceNote->GetLabelText();
}

wxString StationPickerPanel::SelectedRegionCode() const
{
    const int region = m_region->GetSelection();
    return region == wxNOT_FOUND ? wxString() : m_regionCodes[region];
}

void StationPickerPanel::LoadRegions()
{
    for (const Region& region : ReadRegionCatalogue(m_regionCatalogue)) {
        m_region->Append(region.name);
        m_regionCodes.Add(region.code);
    }
    m_catalogueRegions = m_regionCodes.size();
}

void StationPickerPanel::DropStationFetch()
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

void StationPickerPanel::ShowStations(const std::vector<wxString>& entries, int selected)
{
    // Filled and selected in one go: no paint in between shows a half-made
    // list.
    m_station->Set(wxArrayString(entries.size(), entries.data()));
    m_station->SetSelection(selected);
}

void StationPickerPanel::LoadStations()
{
    // Whatever is still coming is for an earlier pick.
    DropStationFetch();
    ++m_stationGeneration;
    m_loadingStations = false;

    const wxString code = SelectedRegionCode();
    const StationSelection kept = StationsBeforeList(code, m_storedRegion, m_storedStation);
    ShowStations(kept.entries, kept.selected);
    ShowSourceNote();
    if (code.empty()) {
        wxString note;
        if (m_catalogueRegions == 0)
            note = RegionCatalogueProblem(
                m_regionCatalogue, wxFileName(m_regionCatalogue).GetFullName());
        ShowListState(note, false, false);
        return;
    }
    const auto downloaded = m_downloadedLists.find(code);
    if (downloaded != m_downloadedLists.end()) {
        ShowArrivedList(m_station->GetStringSelection(), downloaded->second, DownloadStatus());
        return;
    }
    if (static_cast<size_t>(m_region->GetSelection()) >= m_catalogueRegions) {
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

void StationPickerPanel::ShowListState(const wxString& text, bool busy, bool canRetry)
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
    // Shown only when it can help; its place stays, so nothing moves.
    m_retry->Show(canRetry);
    Layout();
}

void StationPickerPanel::ShowSourceNote()
{
    SetNote(m_sourceNote, SourceSettingsProblemText(Problem()));
}

void StationPickerPanel::OnRegionChanged(wxCommandEvent& event)
{
    LoadStations();
    event.Skip(); // the box's note too
}

void StationPickerPanel::SetBoxTitle(const wxString& title)
{
    m_box->SetLabel(title);
}

void StationPickerPanel::OnRetry(wxCommandEvent&)
{
    m_downloadedLists.erase(SelectedRegionCode());
    LoadStations();
}

void StationPickerPanel::OnEdited(wxCommandEvent& event)
{
    ShowSourceNote();
    m_warningZone->SetMunicipality(m_municipality->Code());
    event.Skip();
}

void StationPickerPanel::OnStationList(wxThreadEvent& event)
{
    const auto result = event.GetPayload<StationListResult>();
    if (result.generation != m_stationGeneration)
        return; // a late list for a region picked before
    DropStationFetch();
    m_loadingStations = false;
    if (result.status.reason == FailureReason::None && !result.names.empty())
        m_downloadedLists[result.regionCode] = result.names;
    ShowArrivedList(m_station->GetStringSelection(), result.names, result.status);
}

void StationPickerPanel::ShowArrivedList(
    const wxString& wanted, const std::vector<wxString>& names, const DownloadStatus& status)
{
    const StationSelection shown = StationsFromList(wanted, names, status);
    ShowStations(shown.entries, shown.selected);

    wxString note;
    switch (shown.problem) {
    case StationListProblem::None:
        break;
    case StationListProblem::Failed:
    case StationListProblem::Incomplete:
        note = ListProblemText(status, shown.problem == StationListProblem::Incomplete);
        break;
    case StationListProblem::Empty:
        // TRANSLATORS: the agency's file arrived but lists no station
        note = _("The downloaded station list is empty.");
        break;
    case StationListProblem::StoredMissing:
        note = wxString::Format(MissingStationText(), wanted);
        break;
    }
    ShowListState(note, false, shown.canRetry);
    ShowSourceNote();
}
