#pragma once

#include "ui/TrayIconImage.h"

#include <wx/string.h>
#include <wx/taskbar.h>

// The tray icon through which a frame hidden in the tray comes back. Its
// menu also gives the frame's Update now, Options and Exit (CommandId),
// which the frame binds on this icon. Its image and tooltip tell the
// outcome of the last update.
class TaskBarIcon : public wxTaskBarIcon {
public:
    TaskBarIcon();

    // Puts the icon in the tray with the current state and tooltip.
    bool ShowInTray();
    // Sets what the icon shows; a shown icon changes at once.
    void ShowState(TrayState state, const wxString& tooltip);
    // The highest warning level that counts for any station: a coloured
    // mark while a warning counts.
    void ShowWarning(WarningLevel level);
    WarningLevel Warning() const { return m_warning; }

    // Whether an update runs: "Update now" is then greyed out.
    void SetUpdating(bool updating) { m_updating = updating; }

    TrayState State() const { return m_state; }
    const wxString& Tooltip() const { return m_tooltip; }

protected:
    wxMenu* CreatePopupMenu() override;

private:
    void OnRestore(wxCommandEvent& event);
    void OnLeftDoubleClick(wxTaskBarIconEvent& event);
    void Restore();

    TrayState m_state = TrayState::Fresh;
    WarningLevel m_warning = WarningLevel::None;
    bool m_updating = false;
    wxString m_tooltip = "CalyraWeather";
};
