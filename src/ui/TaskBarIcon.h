#pragma once

#include "ui/TrayIconImage.h"

#include <wx/string.h>
#include <wx/taskbar.h>

// The tray icon through which a frame hidden in the tray comes back or ends
// the program. It reaches the main frame as the application's top window.
// Its image and tooltip tell the outcome of the last update.
class TaskBarIcon : public wxTaskBarIcon {
public:
    TaskBarIcon() = default;

    // Puts the icon in the tray with the current state and tooltip.
    bool ShowInTray();
    // Sets what the icon shows; a shown icon changes at once.
    void ShowState(TrayState state, const wxString& tooltip);

    TrayState State() const { return m_state; }
    const wxString& Tooltip() const { return m_tooltip; }

protected:
    wxMenu* CreatePopupMenu() override;

private:
    void OnRestore(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnLeftDoubleClick(wxTaskBarIconEvent& event);
    void Restore();

    TrayState m_state = TrayState::Fresh;
    wxString m_tooltip = "CalyraWeather";

    wxDECLARE_EVENT_TABLE();
};
