#pragma once

#include "app/Settings.h"
#include "options/core/RegionCatalogue.h"
#include "weather/ServerConfig.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <vector>

class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxFilePickerCtrl;
class wxSpinCtrl;
class wxUpdateUIEvent;

// The modal dialog in which the user edits the settings. It reads the region
// catalogue when built and downloads a region's station list whenever a
// region is selected; it writes nothing itself.
class DOptions : public wxDialog {
public:
    enum {
        ID_EXPORT_FILE = 1000,
        ID_FREQUENCY = 1001,
        ID_REGION = 1003,
    };

    // server: where station lists are downloaded from. regionCatalogue: the
    // regions file to offer; the program always uses the one beside the
    // executable, tests give their own.
    DOptions(wxWindow* parent, const ServerConfig& server, wxWindowID id, const wxString& title,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
        long style = wxDEFAULT_DIALOG_STYLE,
        const wxString& regionCatalogue = RegionCataloguePath());
    ~DOptions() override;

    // May download the station list of the record's region.
    void SetSettings(const Settings& settings);
    Settings GetSettings() const;

private:
    void LoadRegions();
    void LoadStations();

    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnRegionChanged(wxCommandEvent& event);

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

    wxDECLARE_EVENT_TABLE();
};
