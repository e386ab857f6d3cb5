#include "options/StationCodePanel.h"

#include "weather/stations/StationCheck.h"
#include "app/WorkerLink.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

StationCodePanel::StationCodePanel(
    wxWindow* parent, const ServerConfig& server, std::function<wxString()> regionOf)
    : wxPanel(parent, wxID_ANY)
    , m_server(server)
    , m_regionOf(std::move(regionOf))
{
    // Labels in one column, fields in the other. Under the code's field, a
    // line says where to find the code until a check says what it found.
    auto* grid = new wxFlexGridSizer(2, 8, 10);
    grid->AddGrowableCol(1, 0);
    // TRANSLATORS: the weather agency's code of one station, such as 3195 or C430E
    m_labels.push_back(new wxStaticText(this, wxID_ANY, _("Station code:")));
    grid->Add(m_labels.back(), 0, wxALIGN_CENTER_VERTICAL);
    auto* codeRow = new wxBoxSizer(wxHORIZONTAL);
    m_code = new wxTextCtrl(this, wxID_ANY);
    codeRow->Add(m_code, 1, wxALIGN_CENTER_VERTICAL);
    // TRANSLATORS: button that downloads the station's own file to show what it holds
    m_check = new wxButton(this, wxID_ANY, _("Check"));
    codeRow->Add(m_check, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(codeRow, 1, wxEXPAND);
    grid->AddSpacer(0);
    // TRANSLATORS: where the user finds a station's code
    const wxString hint = _("The code is the l= in the address of the station's page on aemet.es.");
    m_result = new wxStaticText(this, wxID_ANY, hint, wxDefaultPosition, wxDefaultSize,
        wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
    grid->Add(m_result, 1, wxEXPAND);
    m_code->SetToolTip(hint);
    // TRANSLATORS: the user's key for the weather agency's OpenData service
    m_labels.push_back(new wxStaticText(this, wxID_ANY, _("OpenData API key:")));
    grid->Add(m_labels.back(), 0, wxALIGN_CENTER_VERTICAL);
    m_key = new wxTextCtrl(
        this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    grid->Add(m_key, 1, wxEXPAND);
    // TRANSLATORS: the web address of the agency's OpenData service
    m_labels.push_back(new wxStaticText(this, wxID_ANY, _("OpenData address:")));
    grid->Add(m_labels.back(), 0, wxALIGN_CENTER_VERTICAL);
    m_url = new wxTextCtrl(this, wxID_ANY);
    m_url->SetToolTip(
        // TRANSLATORS: tool tip of the OpenData address
        _("Change it only for a mirror or a test server."));
    grid->Add(m_url, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND);
    SetSizer(sizer);

    m_check->Bind(wxEVT_BUTTON, &StationCodePanel::OnCheck, this);
    Bind(EVT_STATION_CHECK, &StationCodePanel::OnChecked, this);
}

StationCodePanel::~StationCodePanel()
{
    StopCheck();
}

void StationCodePanel::SetValues(
    const wxString& stationCode, const wxString& openDataKey, const wxString& openDataUrl)
{
    m_code->ChangeValue(stationCode);
    m_key->ChangeValue(openDataKey);
    m_url->ChangeValue(openDataUrl);
}

wxString StationCodePanel::StationCode() const
{
    return m_code->GetValue().Strip(wxString::both);
}

wxString StationCodePanel::OpenDataKey() const
{
    return m_key->GetValue().Strip(wxString::both);
}

int StationCodePanel::LabelWidth() const
{
    int width = 0;
    for (const wxStaticText* label : m_labels)
        width = std::max(width, label->GetBestSize().GetWidth());
    return width;
}

void StationCodePanel::SetLabelWidth(int width)
{
    for (wxStaticText* label : m_labels)
        label->SetMinSize(wxSize(width, -1));
}

wxString StationCodePanel::OpenDataUrl() const
{
    return m_url->GetValue().Strip(wxString::both);
}

wxString StationCodePanel::CheckText() const
{
    return m_result->GetLabelText();
}

void StationCodePanel::StopCheck()
{
    if (m_link)
        m_link->Detach();
    m_link.reset();
    m_checking = false;
}

void StationCodePanel::OnCheck(wxCommandEvent&)
{
    StopCheck();
    const wxString code = StationCode();
    const wxString region = m_regionOf ? m_regionOf() : wxString();
    if (code.empty() || region.empty()) {
        // TRANSLATORS: the check needs both a region and a station code
        m_result->SetLabelText(_("Choose a region and type the station's code first."));
        return;
    }
    m_link = std::make_shared<WorkerLink>(this);
    m_checking = StartStationCheck(m_server, region, code, ++m_generation, m_link);
    // TRANSLATORS: shown while the station's file is being downloaded
    m_result->SetLabelText(m_checking ? _("Checking...") : wxString(_("cancelled")));
}

void StationCodePanel::OnChecked(wxThreadEvent& event)
{
    const auto result = event.GetPayload<StationCheckResult>();
    if (result.generation != m_generation)
        return; // an earlier check
    m_checking = false;
    if (result.status.reason == FailureReason::None) {
        // TRANSLATORS: the check found the station: %s its name, %s the
        // date and hour of its newest values
        m_result->SetLabelText(
            wxString::Format(_("%s, newest values of %s"), result.name, result.newestHour));
    } else {
        // TRANSLATORS: the check failed; %s is the reason, such as "HTTP 404"
        m_result->SetLabelText(wxString::Format(_("Check failed: %s"),
            FailureReasonText(result.status.reason, result.status.httpStatus)));
    }
    m_result->SetToolTip(m_result->GetLabelText());
}
