#pragma once

#include "weather/http/ServerConfig.h"

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <vector>

class WorkerLink;
class wxButton;
class wxStaticText;
class wxTextCtrl;
class wxThreadEvent;

// The options dialog's fields for the station's own file and OpenData: the
// agency's station code with a button that fetches the station's file on a
// worker and shows its name and newest hour, a line on where to find the
// code, the OpenData key, masked, and OpenData's address.
class StationCodePanel : public wxPanel {
public:
    // regionOf: the region chosen in the dialog, asked when checking.
    StationCodePanel(
        wxWindow* parent, const ServerConfig& server, std::function<wxString()> regionOf);
    ~StationCodePanel() override;

    void SetValues(
        const wxString& stationCode, const wxString& openDataKey, const wxString& openDataUrl);
    wxString StationCode() const;
    wxString OpenDataKey() const;
    wxString OpenDataUrl() const;

    // The line under the code: where to find it, then the check's progress
    // or what it found.
    wxString CheckText() const;
    bool IsChecking() const { return m_checking; }
    wxButton* CheckButton() const { return m_check; }

    // The labels' column, so that a box around the panel can line its own
    // fields up with these.
    int LabelWidth() const;
    void SetLabelWidth(int width);

private:
    void OnCheck(wxCommandEvent& event);
    void OnChecked(wxThreadEvent& event);
    void StopCheck();

    ServerConfig m_server;
    std::function<wxString()> m_regionOf;
    wxTextCtrl* m_code = nullptr;
    wxButton* m_check = nullptr;
    wxStaticText* m_result = nullptr;
    wxTextCtrl* m_key = nullptr;
    wxTextCtrl* m_url = nullptr;
    std::vector<wxStaticText*> m_labels;
    std::shared_ptr<WorkerLink> m_link;
    unsigned m_generation = 0;
    bool m_checking = false;
};
