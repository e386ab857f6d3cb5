#pragma once

#include "weather/stations/MunicipalityList.h"

#include <wx/panel.h>

#include <vector>

class wxCommandEvent;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// The options dialog's field for a station's municipality (its forecast's
// town): as one types a name or a code's first digits, the matching towns
// are listed under it with their codes (accent- and case-blind); a pick
// fills the field with "code name". A line says what the field stands for.
// A code the shipped list lacks is kept as it is: newer towns have codes too.
class MunicipalityField : public wxPanel {
public:
    explicit MunicipalityField(wxWindow* parent, const wxString& listPath = MunicipalityListPath());

    // Shows a stored code: with its town's name when the list has it.
    void SetCode(const wxString& code);
    // The code the field stands for; empty for an empty field; the text as
    // typed when it names no code, so that nothing typed is lost (IsValid
    // says so).
    wxString Code() const;
    // Empty, or it stands for a code.
    bool IsValid() const;

    // The towns listed under the field, as shown ("28005 Alcalá de Henares").
    std::vector<wxString> Matches() const;
    // Picks the listed town at the index, as a click does.
    void PickMatch(int index);
    wxString Note() const;
    wxTextCtrl* Text() const { return m_text; }

    int LabelWidth() const;
    void SetLabelWidth(int width);

private:
    void OnText(wxCommandEvent& event);
    void OnPick(wxCommandEvent& event);
    void ShowMatches();

    std::vector<Municipality> m_list;
    wxStaticText* m_label = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxListBox* m_matches = nullptr;
    wxStaticText* m_note = nullptr;
};
