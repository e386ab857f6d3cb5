#pragma once

#include "weather/http/ServerConfig.h"

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <vector>

class StationListLink;
class wxButton;
class wxFilePickerCtrl;
class wxStaticText;
class wxTextCtrl;
class wxThreadEvent;

// The options dialog's Connection page: the agency's server address
// (server/url), the proxy (server/proxy) and an extra CA file
// (server/caFile), and a button that fetches one region file through them.
// The download is the core's (StartStationListDownload); the page shows
// what it found.
class ConnectionPanel : public wxPanel {
public:
    enum { ID_SERVER_URL = 1400, ID_PROXY, ID_CA_FILE, ID_TEST };

    // regionToTest: the region code the test fetches, and its name.
    using RegionToTest = std::function<std::pair<wxString, wxString>()>;
    ConnectionPanel(wxWindow* parent, RegionToTest regionToTest);
    ~ConnectionPanel() override;

    void SetServer(const ServerConfig& server);
    ServerConfig GetServer() const;

    // The test's last words: running, worked, or why not.
    wxString TestNote() const;
    bool IsTesting() const { return m_testing; }

private:
    void OnTest(wxCommandEvent& event);
    void OnTestDone(wxThreadEvent& event);
    void DropTest();
    void ShowNote(const wxString& text);

    RegionToTest m_regionToTest;
    wxTextCtrl* m_url = nullptr;
    wxTextCtrl* m_proxy = nullptr;
    wxFilePickerCtrl* m_caFile = nullptr;
    wxButton* m_test = nullptr;
    wxStaticText* m_note = nullptr;
    std::shared_ptr<StationListLink> m_fetch;
    std::vector<std::shared_ptr<StationListLink>> m_retired; // detached, maybe not yet ended
    unsigned m_generation = 0;
    wxString m_testedRegionName;
    wxString m_noteText; // the note as written, before wrapping
    wxString m_storedProxy; // as SetServer gave it, credentials and all
    wxString m_shownProxy; // the same without them
    bool m_testing = false;
};
