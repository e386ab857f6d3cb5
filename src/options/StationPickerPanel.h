#pragma once

#include "app/Settings.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/http/ServerConfig.h"
#include "weather/stations/SourceSettingsCheck.h"
#include "weather/UpdateFailure.h"

#include <wx/arrstr.h>
#include <wx/panel.h>

#include <map>
#include <memory>
#include <vector>

class MunicipalityField;
class WarningZoneField;
class StationCodePanel;
class StationListLink;
class wxActivityIndicator;
class wxButton;
class wxChoice;
class wxCommandEvent;
class wxStaticBox;
class wxStaticText;
class wxThreadEvent;

// The options dialog's "Station" box: where the data comes from (city/source),
// the region and its station list, downloaded on a worker the first time a
// region is shown, the station's code and the OpenData key and address, a
// line that says what the chosen source still lacks, and the municipality
// whose forecast the station airs.
//
// What the user did not change comes back unchanged: a stored region or
// station that the catalogue or the downloaded list lacks, or that has not
// arrived yet, stays selected as an extra entry, and a line says why (the
// rule is StationsFromList).
class StationPickerPanel : public wxPanel {
public:
    enum {
        ID_SOURCE = 1200,
        ID_REGION,
        ID_STATION,
        ID_RETRY,
    };

    StationPickerPanel(
        wxWindow* parent, const ServerConfig& server, const wxString& regionCatalogue);
    ~StationPickerPanel() override;

    // The box's title: "Station", with the station's number when there are more.
    void SetBoxTitle(const wxString& title);

    // Shows the city settings and starts the download of the region's
    // station list; returns at once.
    void SetValues(const Settings& settings);
    // Writes the city settings into settings; the others stay.
    void GetValues(Settings& settings) const;

    // What the shown values lack for their source.
    SourceSettingsProblem Problem() const;

    // True while a station list is being downloaded.
    bool IsLoadingStations() const { return m_loadingStations; }
    // The line under the station: why the list is empty or incomplete, or
    // that it is being downloaded; empty when all is well.
    wxString StationListNote() const;
    // The line that says what the chosen source lacks; empty when nothing.
    wxString SourceNote() const;
    StationCodePanel* StationCodeFields() const { return m_stationCode; }
    MunicipalityField* MunicipalityFields() const { return m_municipality; }
    WarningZoneField* WarningZoneFields() const { return m_warningZone; }

    // The station note's width is first that of its usual texts, so that the
    // dialog is sized for them; once the dialog has its size, a longer text
    // is shortened instead of widening it.
    void ReleaseNoteWidth();
    // Fills the region list from the catalogue, once, before SetValues:
    // after the dialog is sized, so that long names do not widen it.
    void LoadRegions();

private:
    void LoadStations();
    void DropStationFetch();
    void ShowStations(const std::vector<wxString>& entries, int selected);
    void ShowArrivedList(
        const wxString& wanted, const std::vector<wxString>& names, const DownloadStatus& status);
    void ShowListState(const wxString& text, bool busy, bool canRetry);
    void ShowSourceNote();
    wxString SelectedRegionCode() const;

    void OnRegionChanged(wxCommandEvent& event);
    void OnRetry(wxCommandEvent& event);
    void OnStationList(wxThreadEvent& event);
    void OnEdited(wxCommandEvent& event);

    ServerConfig m_server;
    wxString m_regionCatalogue;

    wxChoice* m_source = nullptr;
    wxChoice* m_region = nullptr;
    wxChoice* m_station = nullptr;
    wxActivityIndicator* m_stationBusy = nullptr;
    wxStaticText* m_stationNote = nullptr;
    wxButton* m_retry = nullptr;
    StationCodePanel* m_stationCode = nullptr;
    MunicipalityField* m_municipality = nullptr;
    WarningZoneField* m_warningZone = nullptr;
    wxStaticText* m_sourceNote = nullptr;

    wxArrayString m_regionCodes; // parallel to m_region
    size_t m_catalogueRegions = 0; // m_region's entries from the catalogue; later ones are extra
    wxString m_storedRegion;
    wxString m_storedStation;
    wxString m_storedSource; // given back while "Automatic" stays chosen

    // Whole lists already downloaded, by region code: showing another
    // station of a region asks the agency nothing more. Retry refetches.
    std::map<wxString, std::vector<wxString>> m_downloadedLists;
    wxStaticBox* m_box = nullptr;
    std::shared_ptr<StationListLink> m_stationFetch;
    std::vector<std::shared_ptr<StationListLink>> m_retiredFetches; // detached, maybe not yet ended
    unsigned m_stationGeneration = 0; // of the download whose list is wanted
    bool m_loadingStations = false;
};
