#pragma once

#include "app/Settings.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/source/ServerConfig.h"
#include "weather/UpdateFailure.h"
#include "weather/export/OutputValues.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <memory>
#include <vector>

class StationCodePanel;
class StationListLink;
class wxActivityIndicator;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class OutputsPanel;
class wxSpinCtrl;
class wxStaticText;
class wxThreadEvent;
class wxUpdateUIEvent;

// The modal dialog in which the user edits the settings. It reads the region
// catalogue when built and downloads a region's station list in the
// background whenever a region is selected. Of the settings it writes
// nothing itself; the autostart entry, which is not a setting, it changes on
// OK.
//
// What the user did not change comes back unchanged: a stored region or
// station that the catalogue or the downloaded list lacks, or that has not
// arrived yet, stays selected as an extra entry, and a line says why.
class DOptions : public wxDialog {
public:
    enum {
        ID_EXPORT_FILE = 1000,
        ID_FREQUENCY = 1001,
        ID_REGION = 1003,
        ID_KEEP_LAST_GOOD = 1004,
    };

    // server: where station lists are downloaded from. regionCatalogue: the
    // regions file to offer; the program always uses the one beside the
    // executable, tests give their own.
    DOptions(wxWindow* parent, const ServerConfig& server, wxWindowID id, const wxString& title,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
        long style = wxDEFAULT_DIALOG_STYLE,
        const wxString& regionCatalogue = RegionCataloguePath());
    ~DOptions() override;

    // Starts the download of the record's region's station list and returns
    // at once.
    void SetSettings(const Settings& settings);
    Settings GetSettings() const;
    // The last update's values, for the Outputs page's preview.
    void SetPreviewValues(const OutputValues& values);
    OutputsPanel* Outputs() const { return m_outputs; }

    // True while a station list is being downloaded.
    bool IsLoadingStations() const { return m_loadingStations; }
    StationCodePanel* StationCodeFields() const { return m_stationCode; }
    // The line under the station: why the list is empty or incomplete, or
    // that it is being downloaded; empty when all is well.
    wxString StationListNote() const;

private:
    void LoadRegions();
    void LoadStations();
    void DropStationFetch();
    void ShowStoredStationOnly();
    void ShowListState(const wxString& text, bool busy, bool canRetry);
    void ShowExportFolder();
    void ShowKeepNote();
    void OnKeepChanged(wxCommandEvent& event);

    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnRegionChanged(wxCommandEvent& event);
    void OnRetry(wxCommandEvent& event);
    void OnStationList(wxThreadEvent& event);
    void OnLanguageChanged(wxCommandEvent& event);
    void OnExportFileChanged(wxFileDirPickerEvent& event);
    void OnExportTextChanged(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxCheckBox* m_exportEnable = nullptr;
    wxFilePickerCtrl* m_exportFile = nullptr;
    wxCheckBox* m_autoUpdate = nullptr;
    wxSpinCtrl* m_frequency = nullptr;
    wxChoice* m_station = nullptr;
    wxChoice* m_region = nullptr;
    wxChoice* m_language = nullptr;
    std::vector<int> m_languageIds; // parallel to m_language
    wxArrayString m_regionCodes; // parallel to m_region
    ServerConfig m_server;
    wxString m_regionCatalogue;

    wxActivityIndicator* m_stationBusy = nullptr;
    wxStaticText* m_stationNote = nullptr;
    wxButton* m_retry = nullptr;
    wxCheckBox* m_autostart = nullptr;
    wxCheckBox* m_closeToTray = nullptr;
    wxStaticText* m_generalNote = nullptr;
    wxStaticText* m_exportFolder = nullptr;
    wxSpinCtrl* m_keepLastGood = nullptr;
    wxStaticText* m_keepNote = nullptr;
    int m_keepShown = 0; // the limit before the latest change
    wxCheckBox* m_extendedExport = nullptr;
    StationCodePanel* m_stationCode = nullptr;
    Settings m_given; // what SetSettings gave: the settings not shown stay as they were
    OutputsPanel* m_outputs = nullptr;

    size_t m_catalogueRegions = 0; // m_region's entries from the catalogue; later ones are extra
    wxString m_storedRegion;
    wxString m_storedStation;
    int m_storedLanguageIndex = 0;
    size_t m_listedLanguages = 0; // m_language's entries before an extra one
    bool m_autostartEnabled = false; // as found when the dialog was built

    std::shared_ptr<StationListLink> m_stationFetch;
    std::vector<std::shared_ptr<StationListLink>> m_retiredFetches; // detached, maybe not yet ended
    unsigned m_stationGeneration = 0; // of the download whose list is wanted
    bool m_loadingStations = false;

    wxDECLARE_EVENT_TABLE();
};
