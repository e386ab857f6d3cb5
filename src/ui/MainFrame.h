#pragma once

#include <wx/frame.h>

class MainFrame : public wxFrame {
public:
    MainFrame(wxWindow* parent, const wxString& title);
};
