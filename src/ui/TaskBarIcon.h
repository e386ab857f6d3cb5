#pragma once

#include <wx/taskbar.h>

// The tray icon through which a frame hidden in the tray comes back or ends
// the program. It reaches the main frame as the application's top window.
class TaskBarIcon : public wxTaskBarIcon {
public:
    TaskBarIcon() = default;

protected:
    wxMenu* CreatePopupMenu() override;

private:
    void OnRestore(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnLeftDoubleClick(wxTaskBarIconEvent& event);
    void Restore();

    wxDECLARE_EVENT_TABLE();
};
