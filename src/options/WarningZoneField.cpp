/*
 * The text box alone holds the field's value; the list beside it only fills it in. A
 * municipality's code sets the province, whose zones come from the callback given to the
 * constructor and become the rows of the list, and a pick copies its row into the text box.
 * Reading goes through Zone(), which tidies the typed text, and IsValid() judges that tidied form.
 */
#include "options/WarningZoneField.h"

#include "weather/Warning.h"
#include "weather/warnings/WarningDownload.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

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
    m_text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "warningZone");
    m_text->SetToolTip(
        // TRANSLATORS: tool tip of the warning zone field
        _("The agency's 6-digit warning zone (a coastal one ends in C), typed or picked from the "
          "zones its warnings have named. Empty: the warnings of the whole province."));
    row->Add(m_text, 1, wxALIGN_CENTER_VERTICAL);
    m_offered = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
        wxLB_SINGLE, wxDefaultValidator, "warningZones");
    m_offered->SetMinSize(wxSize(-1, m_offered->GetCharHeight() * 3));
    // The hidden list keeps its space, so the text box does not change width when a province
    // brings zones or has none.
    row->Add(m_offered, 1, wxLEFT | wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    SetSizer(row);
    m_offered->Hide();
    m_offered->Bind(wxEVT_LISTBOX, &WarningZoneField::OnPick, this);
}

// An index outside the list, such as wxNOT_FOUND (-1), changes nothing. SetValue sends a text
// event, so a pick counts as an edit, while SetZone uses ChangeValue, which sends none.
void WarningZoneField::PickOffered(int index)
{
    if (index >= 0 && static_cast<unsigned int>(index) < m_offered->GetCount())
        m_text->SetValue(m_offered->GetString(index));
}

void WarningZoneField::OnPick(wxCommandEvent& event)
{
    PickOffered(event.GetSelection());
}

void WarningZoneField::SetZone(const wxString& zone)
{
    m_text->ChangeValue(zone);
}

wxString WarningZoneField::Zone() const
{
    // Blanks go first, or a leading one would make the first word empty: " 611402c coast" gives
    // "611402C".
    return m_text->GetValue().Strip(wxString::both).BeforeFirst(' ').Upper();
}

bool WarningZoneField::IsValid() const
{
    const wxString zone = Zone();
    return zone.empty() || IsWarningZone(zone);
}

void WarningZoneField::SetMunicipality(const wxString& municipality)
{
    // The province is the code's first two characters: 28079 gives 28. While it stays the same,
    // the list is kept and the callback is not asked again.
    const wxString province = municipality.Left(2);
    if (province == m_province)
        return;
    m_province = province;
    m_offered->Clear();
    if (m_zonesOf && province.length() == 2) {
        for (const wxString& zone : m_zonesOf(province))
            m_offered->Append(zone);
    }
    m_offered->Show(m_offered->GetCount() > 0);
    Layout();
}

std::vector<wxString> WarningZoneField::Offered() const
{
    std::vector<wxString> offered;
    for (unsigned int i = 0; i < m_offered->GetCount(); ++i)
        offered.push_back(m_offered->GetString(i));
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
