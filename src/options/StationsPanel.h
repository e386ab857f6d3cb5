#pragma once

#include "app/StationRoster.h"
#include "options/StationPickerPanel.h"

#include <wx/panel.h>

#include <map>

class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxFilePickerCtrl;
class wxListEvent;
class wxListView;
class wxStaticText;

// The options dialog's "Stations" page: the stations in the order they are
// numbered, with Add, Remove and the moves, and below the list the selected
// station's pickers (one StationPickerPanel, refilled on each pick) and its
// export file. The rules of the order are StationRoster's.
class StationsPanel : public wxPanel {
public:
    enum {
        ID_LIST = 1300,
        ID_ADD,
        ID_REMOVE,
        ID_MOVE_UP,
        ID_MOVE_DOWN,
        ID_EXPORT_ENABLE,
        ID_EXPORT_FILE,
    };

    StationsPanel(wxWindow* parent, const ServerConfig& server, const wxString& regionCatalogue);

    // Shows settings' stations, the first selected.
    void SetValues(const Settings& settings);
    // Writes the stations, numbered in list order, and the OpenData fields
    // into settings; the others stay.
    void GetValues(Settings& settings) const;
    // Before OK: false, with the station at fault selected and a line that
    // names it, when a station's source lacks what it needs or two stations
    // would write one export file.
    bool CheckBeforeSaving();
    // Whether any station writes an export file.
    bool AnyExport() const;

    StationPickerPanel* Picker() const { return m_picker; }
    size_t StationCount() const { return m_roster.Count(); }
    size_t Selected() const { return m_shown; }
    void Select(size_t index);
    // The line over the pickers: why OK waits; empty when it does not.
    wxString Note() const;

    // As the picker's, once the dialog has its size.
    void ReleaseNoteWidth();
    void LoadRegions();

private:
    StationRoster Current() const; // the roster with the shown station's fields
    StationEntry ShownEntry() const;
    void StoreShown();
    void ShowStation(size_t index);
    void ShowExportFields();
    void ShowExportFolder();
    void FillList();
    void ShowRow(size_t index, const StationEntry& entry);
    void SetNote(const wxString& text);

    void OnListSelected(wxListEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnMove(wxCommandEvent& event);
    void OnEdited(wxCommandEvent& event);

    wxString m_regionCatalogue;
    std::map<wxString, wxString> m_regionNames; // code to name, from the catalogue

    wxListView* m_list = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    wxButton* m_moveUp = nullptr;
    wxButton* m_moveDown = nullptr;
    wxStaticText* m_note = nullptr;
    StationPickerPanel* m_picker = nullptr;
    wxCheckBox* m_exportEnable = nullptr;
    wxFilePickerCtrl* m_exportFile = nullptr;
    wxStaticText* m_exportFolder = nullptr;

    StationRoster m_roster; // the shown station's fields are stored on every change of station
    size_t m_shown = 0;
    bool m_showing = false; // while the controls are refilled: their events are not edits
};
