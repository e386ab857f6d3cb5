#pragma once

#include "app/Settings.h"
#include "options/StationPickerPanel.h"
#include "options/StationsPanel.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/http/ServerConfig.h"
#include "weather/export/OutputValues.h"

#include <wx/dialog.h>

#include <vector>

class ConnectionPanel;
class StationCodePanel;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxNotebook;
class OutputsPanel;
class wxSpinCtrl;
class wxStaticText;
class wxUpdateUIEvent;

// The modal dialog in which the user edits the settings: the layout, and the
// settings in and out. The stations, their sources and export files are a
// panel of their own (StationsPanel), the output files another (OutputsPanel). Of the
// settings it writes nothing itself; the autostart entry, which is not a
// setting, it changes on OK. OK also waits while the chosen source lacks
// what it needs.
class DOptions : public wxDialog {
public:
    enum {
        ID_EXPORT_FILE = StationsPanel::ID_EXPORT_FILE, // the selected station's
        ID_FREQUENCY = 1001,
        ID_KEEP_LAST_GOOD = 1004,
        ID_MAX_AGE = 1005,
        ID_EXPORT_ENCODING = 1006,
    };

    // server: where station lists are downloaded from. regionCatalogue: the
    // regions file to offer; the program always uses the one beside the
    // executable, tests give their own.
    DOptions(wxWindow* parent, const ServerConfig& server, wxWindowID id, const wxString& title,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
        long style = wxDEFAULT_DIALOG_STYLE,
        const wxString& regionCatalogue = RegionCataloguePath());

    // Starts the download of the record's region's station list and returns
    // at once.
    void SetSettings(const Settings& settings);
    Settings GetSettings() const;
    // The server, proxy and CA file of the Connection page.
    ServerConfig GetServer() const;
    ConnectionPanel* Connection() const { return m_connection; }
    // The last update's values, for the Outputs page's preview.
    void SetPreviewValues(const OutputValues& values);
    OutputsPanel* Outputs() const { return m_outputs; }

    StationsPanel* Stations() const { return m_stations; }
    // The selected station's pickers.
    StationPickerPanel* Picker() const { return m_stations->Picker(); }
    // As the picker's.
    bool IsLoadingStations() const { return Picker()->IsLoadingStations(); }
    StationCodePanel* StationCodeFields() const { return Picker()->StationCodeFields(); }
    wxString StationListNote() const { return Picker()->StationListNote(); }

private:
    void ShowKeepNote();
    void OnKeepChanged(wxCommandEvent& event);

    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnLanguageChanged(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxCheckBox* m_autoUpdate = nullptr;
    wxSpinCtrl* m_frequency = nullptr;
    wxChoice* m_language = nullptr;
    std::vector<int> m_languageIds; // parallel to m_language
    wxNotebook* m_pages = nullptr;
    StationsPanel* m_stations = nullptr;
    wxCheckBox* m_autostart = nullptr;
    wxCheckBox* m_closeToTray = nullptr;
    wxStaticText* m_generalNote = nullptr;
    wxSpinCtrl* m_keepLastGood = nullptr;
    wxSpinCtrl* m_maxAge = nullptr;
    wxStaticText* m_keepNote = nullptr;
    int m_keepShown = 0; // the limit before the latest change
    wxCheckBox* m_extendedExport = nullptr;
    wxChoice* m_exportEncoding = nullptr; // export/encoding, in kExportEncodings' order
    Settings m_given; // what SetSettings gave: the settings not shown stay as they were
    OutputsPanel* m_outputs = nullptr;
    ConnectionPanel* m_connection = nullptr;

    int m_storedLanguageIndex = 0;
    size_t m_listedLanguages = 0; // m_language's entries before an extra one
    bool m_autostartEnabled = false; // as found when the dialog was built
};
