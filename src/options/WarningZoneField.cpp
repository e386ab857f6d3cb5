#include "options/WarningZoneField.h"

#include "weather/Warning.h"
#include "weather/warnings/WarningDownload.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

std::vector<wxString> KeptZonesNow(const wxString& province)
{
    return KeptWarningZones(WarningCache(), province, std::time(nullptr));
}

WarningZoneField::WarningZoneField(wxWindow* parent, ZoneSource zonesOf)
    : wxPanel(parent, wxID_ANY)
    , m_zonesOf(std::move(zonesOf))
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // TRANSLATORS: the agency's warning zone whose warnings the station airs
    m_label = new wxStaticText(this, wxID_ANY, _("Warning zone:"));
    row->Add(m_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    m_box = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
        nullptr, wxCB_DROPDOWN, wxDefaultValidator, "warningZone");
    m_box->SetToolTip(
        // TRANSLATORS: tool tip of the warning zone field
        _("The agency's 6-digit warning zone (a coastal one ends in C), typed or picked from the "
          "zones its warnings have named. Empty: the warnings of the whole province."));
    row->Add(m_box, 1, wxEXPAND);
    SetSizer(row);
}

void WarningZoneField::SetZone(const wxString& zone)
{
    m_box->ChangeValue(zone);
}

wxString WarningZoneField::Zone() const
{
    return m_box->GetValue().Strip(wxString::both).BeforeFirst(' ').Upper();
}

bool WarningZoneField::IsValid() const
{
    const wxString zone = Zone();
    return zone.empty() || IsWarningZone(zone);
}

void WarningZoneField::SetMunicipality(const wxString& municipality)
{
    const wxString province = municipality.Left(2);
    if (province == m_province)
        return;
    m_province = province;
    const wxString typed = m_box->GetValue();
    m_box->Clear();
    if (m_zonesOf && province.length() == 2) {
        for (const wxString& zone : m_zonesOf(province))
            m_box->Append(zone);
    }
    m_box->ChangeValue(typed);
}

std::vector<wxString> WarningZoneField::Offered() const
{
    std::vector<wxString> offered;
    for (unsigned int i = 0; i < m_box->GetCount(); ++i)
        offered.push_back(m_box->GetString(i));
    return offered;
}

int WarningZoneField::LabelWidth() const
{
    return m_label->GetBestSize().GetWidth();
}

void WarningZoneField::SetLabelWidth(int width)
{
    m_label->SetMinSize(wxSize(width, -1));
    Layout();
}
