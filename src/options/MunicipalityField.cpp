#include "options/MunicipalityField.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Enough to find a town by a few letters; more would only scroll.
constexpr size_t MaxMatches = 50;
constexpr int ShownRows = 3;

wxString Shown(const Municipality& town)
{
    return town.code + " " + town.name;
}

} // namespace

MunicipalityField::MunicipalityField(wxWindow* parent, const wxString& listPath)
    : wxPanel(parent, wxID_ANY)
    , m_list(ReadMunicipalityList(listPath))
{
    auto* grid = new wxFlexGridSizer(2, 4, 10);
    grid->AddGrowableCol(1, 0);
    // TRANSLATORS: the town whose forecast the station airs
    m_label = new wxStaticText(this, wxID_ANY, _("Municipality:"));
    grid->Add(m_label, 0, wxALIGN_TOP | wxTOP, 6); // level with the field, not the list
    m_text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "municipality");
    m_text->SetToolTip(
        // TRANSLATORS: tool tip of the municipality field
        _("Type a few letters of the town's name, or its 5-digit INE code, and pick it from the "
          "list. Empty: no forecast."));
    // The matches beside the field, a few rows high whatever they list, so
    // that typing never resizes the dialog, and the dialog stays low.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_text, 1, wxALIGN_TOP);
    m_matches = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
        wxLB_SINGLE, wxDefaultValidator, "municipalityMatches");
    m_matches->SetMinSize(wxSize(-1, m_matches->GetCharHeight() * 3 / 2 * ShownRows));
    row->Add(m_matches, 1, wxLEFT | wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    grid->Add(row, 1, wxEXPAND);
    grid->AddSpacer(0);
    m_note = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
        wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
    grid->Add(m_note, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND);
    SetSizer(sizer);

    m_matches->Hide();
    m_text->Bind(wxEVT_TEXT, &MunicipalityField::OnText, this);
    m_matches->Bind(wxEVT_LISTBOX, &MunicipalityField::OnPick, this);
    m_matches->Bind(wxEVT_LISTBOX_DCLICK, &MunicipalityField::OnPick, this);
    ShowMatches();
}

void MunicipalityField::SetCode(const wxString& code)
{
    const wxString name = MunicipalityName(m_list, code);
    m_text->ChangeValue(name.empty() ? code : code + " " + name);
    ShowMatches();
}

wxString MunicipalityField::Code() const
{
    const wxString text = m_text->GetValue().Strip(wxString::both);
    const wxString code = MunicipalityCodeOf(m_list, text);
    return code.empty() ? text : code;
}

bool MunicipalityField::IsValid() const
{
    const wxString code = Code();
    return code.empty() || IsMunicipalityCode(code);
}

std::vector<wxString> MunicipalityField::Matches() const
{
    std::vector<wxString> shown;
    if (m_matches->IsShown()) {
        for (unsigned i = 0; i < m_matches->GetCount(); ++i)
            shown.push_back(m_matches->GetString(i));
    }
    return shown;
}

void MunicipalityField::PickMatch(int index)
{
    if (index < 0 || static_cast<unsigned>(index) >= m_matches->GetCount())
        return;
    // SetValue: the dialog hears the change as it hears a keystroke.
    m_text->SetValue(m_matches->GetString(index));
    m_text->SetInsertionPointEnd();
}

wxString MunicipalityField::Note() const
{
    return m_note->GetLabelText();
}

int MunicipalityField::LabelWidth() const
{
    return m_label->GetBestSize().GetWidth();
}

void MunicipalityField::SetLabelWidth(int width)
{
    m_label->SetMinSize(wxSize(width, -1));
}

void MunicipalityField::OnText(wxCommandEvent& event)
{
    ShowMatches();
    event.Skip(); // the dialog checks what changed
}

void MunicipalityField::OnPick(wxCommandEvent& event)
{
    PickMatch(event.GetSelection());
}

void MunicipalityField::ShowMatches()
{
    const wxString text = m_text->GetValue().Strip(wxString::both);
    const wxString code = MunicipalityCodeOf(m_list, text);
    const wxString name = MunicipalityName(m_list, code);
    wxString note;
    std::vector<Municipality> found;
    if (text.empty()) {
        // TRANSLATORS: under the empty municipality field
        note = _("No forecast. Type a town's name or its code to air its forecast.");
    } else if (!name.empty() && (text == code || text == code + " " + name)) {
        // TRANSLATORS: the chosen municipality: %s is its name, %s its 5-digit code
        note = wxString::Format(_("Forecast of %s (code %s)."), name, code);
    } else if (IsMunicipalityCode(code) && name.empty()) {
        // TRANSLATORS: %s is a 5-digit code the shipped list lacks; it is kept
        note = wxString::Format(
            _("%s is not in the list; the code is used as it is (a newer town)."), code);
    } else {
        found = FindMunicipalities(m_list, text, MaxMatches);
        if (found.empty() && IsMunicipalityCode(code))
            // TRANSLATORS: the field holds a code and more text, the code is used
            note = wxString::Format(_("Forecast of the town with code %s."), code);
        else if (found.empty())
            // TRANSLATORS: nothing in the municipality list matches the typed text
            note = _("No town matches: type part of its name, or its 5-digit code.");
        else if (IsMunicipalityCode(code))
            note = wxString::Format(_("Forecast of %s (code %s)."), name, code);
        else
            // TRANSLATORS: the municipality field lists the towns that match
            note = _("Pick the town from the list.");
    }
    m_matches->Freeze();
    m_matches->Clear();
    for (const Municipality& town : found)
        m_matches->Append(Shown(town));
    m_matches->Thaw();
    m_matches->Show(!found.empty());
    m_note->SetLabelText(note);
    m_note->SetToolTip(note);
}
