#include "options/ConnectionPanel.h"

#include "weather/http/AddressForLog.h"
#include "weather/stations/StationListWorker.h"
#include "weather/words/ConnectionCheckText.h"

#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

// What the picker shows: its text, which leads while the user types.
wxString PickedPath(wxFilePickerCtrl* picker)
{
    const wxTextCtrl* text = picker->GetTextCtrl();
    return text ? text->GetValue() : picker->GetPath();
}

} // namespace

ConnectionPanel::ConnectionPanel(wxWindow* parent, RegionToTest regionToTest)
    : wxPanel(parent, wxID_ANY)
    , m_regionToTest(std::move(regionToTest))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 8, 10);
    grid->AddGrowableCol(1, 1);

    // TRANSLATORS: the address of the agency's server (or a mirror of it)
    grid->Add(Label(this, _("Server:")), 0, wxALIGN_CENTER_VERTICAL);
    m_url = new wxTextCtrl(this, ID_SERVER_URL);
    m_url->SetToolTip(
        // TRANSLATORS: tool tip of the server field; server/url stays as it is
        _("Scheme, host and optional port of the agency's server, or of a mirror "
          "(server/url). Default: https://www.aemet.es"));
    grid->Add(m_url, 1, wxEXPAND);

    // TRANSLATORS: the proxy server the downloads go through
    grid->Add(Label(this, _("Proxy:")), 0, wxALIGN_CENTER_VERTICAL);
    m_proxy = new wxTextCtrl(this, ID_PROXY);
    // TRANSLATORS: grey hint in the empty proxy field; keep "none" as it is
    m_proxy->SetHint(_("empty: the system's; none: no proxy"));
    m_proxy->SetToolTip(
        // TRANSLATORS: tool tip of the proxy field; server/proxy, none,
        // http_proxy and https_proxy stay as they are
        _("Empty takes the system's proxy (the environment's https_proxy or http_proxy); "
          "\"none\" goes straight to the server; else the proxy's address, such as "
          "http://proxy.example:3128 (server/proxy)."));
    grid->Add(m_proxy, 1, wxEXPAND);

    // TRANSLATORS: a file of certificate authorities to trust besides the system's
    grid->Add(Label(this, _("CA file:")), 0, wxALIGN_CENTER_VERTICAL);
    // TRANSLATORS: title of the file dialog that chooses the CA file
    m_caFile = new wxFilePickerCtrl(this, ID_CA_FILE, wxEmptyString, _("Select a CA file"),
        // TRANSLATORS: file type in the CA file dialog
        _("Certificates (*.pem;*.crt)|*.pem;*.crt|All files|*"), wxDefaultPosition, wxDefaultSize,
        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
    m_caFile->SetToolTip(
        // TRANSLATORS: tool tip of the CA file field; server/caFile stays as it is
        _("A PEM file of the authorities to trust for a mirror with its own certificate; "
          "empty: the system's (server/caFile)."));
    grid->Add(m_caFile, 1, wxEXPAND);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 10);

    // TRANSLATORS: button: download one region file through the server,
    // proxy and CA file shown
    m_test = new wxButton(this, ID_TEST, _("Test connection"));
    sizer->Add(m_test, 0, wxLEFT | wxRIGHT, 10);
    m_note = new wxStaticText(
        this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    sizer->Add(m_note, 0, wxEXPAND | wxALL, 10);
    SetSizer(sizer);

    m_test->Bind(wxEVT_BUTTON, &ConnectionPanel::OnTest, this);
    Bind(EVT_STATION_LIST, &ConnectionPanel::OnTestDone, this);
}

ConnectionPanel::~ConnectionPanel()
{
    // A test still running stops soon; the links join their threads as they go.
    DropTest();
}

void ConnectionPanel::SetServer(const ServerConfig& server)
{
    m_url->ChangeValue(server.url);
    // A password in the proxy's address is never shown: the field shows the
    // address without it, and gives the stored one back unless changed.
    m_storedProxy = server.proxy;
    m_shownProxy = wxString::FromUTF8(AddressForLog(server.proxy.utf8_string()));
    m_proxy->ChangeValue(m_shownProxy);
    m_caFile->SetPath(server.caFile);
}

ServerConfig ConnectionPanel::GetServer() const
{
    ServerConfig server;
    server.url = wxString(m_url->GetValue()).Strip(wxString::both);
    if (server.url.empty())
        server.url = ServerConfig().url; // an empty field means the agency's own
    server.proxy = m_proxy->GetValue() == m_shownProxy
        ? m_storedProxy
        : wxString(m_proxy->GetValue()).Strip(wxString::both);
    server.caFile = wxString(PickedPath(m_caFile)).Strip(wxString::both);
    return server;
}

wxString ConnectionPanel::TestNote() const
{
    return m_noteText;
}

void ConnectionPanel::ShowNote(const wxString& text)
{
    m_noteText = text;
    m_note->SetLabelText(text);
    // Wrapped to the page, so that a long reason is read whole.
    m_note->Wrap(std::max(100, GetClientSize().GetWidth() - 20));
    Layout();
}

void ConnectionPanel::DropTest()
{
    if (m_fetch) {
        m_fetch->Detach();
        m_retired.push_back(std::move(m_fetch));
    }
    m_retired.erase(std::remove_if(m_retired.begin(), m_retired.end(),
                        [](const auto& link) { return !link->IsRunning(); }),
        m_retired.end());
}

void ConnectionPanel::OnTest(wxCommandEvent&)
{
    DropTest();
    ++m_generation;
    const auto [code, name] = m_regionToTest();
    m_testedRegionName = name;
    m_fetch = std::make_shared<StationListLink>(this);
    if (!StartStationListDownload(GetServer(), code, m_generation, m_fetch)) {
        m_fetch.reset();
        DownloadStatus status;
        status.reason = FailureReason::ConnectionFailed;
        ShowNote(ConnectionCheckText(name, {}, status));
        return;
    }
    m_testing = true;
    // TRANSLATORS: shown while the Connection page's test downloads; %s is
    // a region such as "Comunidad de Madrid"
    ShowNote(wxString::Format(_("Downloading the region file of %s..."), name));
}

void ConnectionPanel::OnTestDone(wxThreadEvent& event)
{
    const auto result = event.GetPayload<StationListResult>();
    if (result.generation != m_generation)
        return; // a test started before the last one
    DropTest();
    m_testing = false;
    ShowNote(ConnectionCheckText(m_testedRegionName, result.names, result.status));
}
