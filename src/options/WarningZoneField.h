#pragma once

#include <wx/panel.h>

#include <ctime>
#include <functional>
#include <vector>

class wxCommandEvent;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// The options dialog's field for a station's warning zone: a typed code
// (611402, a coastal one 611402C), or one of the zones the kept warnings of
// the municipality's province named, picked from the list beside it (shown
// when there are any). Empty: the warnings of the whole province.
class WarningZoneField : public wxPanel {
public:
    // `zonesOf` gives the zones to offer for a province (2 digits).
    using ZoneSource = std::function<std::vector<wxString>(const wxString& province)>;
    WarningZoneField(wxWindow* parent, ZoneSource zonesOf);

    void SetZone(const wxString& zone);
    // The code the field stands for: its first word, in capitals; empty for
    // an empty field.
    wxString Zone() const;
    // Empty, or a zone's code.
    bool IsValid() const;
    // Offers the zones seen for the municipality's province.
    void SetMunicipality(const wxString& municipality);
    // The zones offered, as listed.
    std::vector<wxString> Offered() const;
    wxTextCtrl* Text() const { return m_text; }
    // Picks the offered zone at the index, as a click does.
    void PickOffered(int index);

    int LabelWidth() const;
    void SetLabelWidth(int width);

private:
    void OnPick(wxCommandEvent& event);

    ZoneSource m_zonesOf;
    wxString m_province;
    wxStaticText* m_label = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxListBox* m_offered = nullptr;
};

// The zones the kept warnings of a province name, from the per-user state
// folder, at the time now.
std::vector<wxString> KeptZonesNow(const wxString& province);
