#include "ui/MainFrame.h"

MainFrame::MainFrame(wxWindow* parent, const wxString& title)
    : wxFrame(parent, wxID_ANY, title)
{
    CreateStatusBar(1);
    SetStatusText(_("Downloading weather data..."));
    SetClientSize(560, 250);
    SetMinSize(GetSize());
}
