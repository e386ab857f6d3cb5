#pragma once

#include "ui/TrayIconImage.h"

#include <wx/string.h>
#include <wx/taskbar.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

// The tray icon through which its window, hidden in the tray, comes back.
// Its menu also gives the window's Update now, Options and Exit (CommandId),
// which the window binds on this icon. Its image and tooltip tell the
// outcome of the last update.
class TaskBarIcon : public wxTaskBarIcon {
public:
    explicit TaskBarIcon(wxTopLevelWindow* window = nullptr);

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

#ifdef __WXMSW__
    // Windows shows a desktop notice only as a tray icon's balloon. This
    // icon carries it, put in the tray for it if need be and taken out
    // again when the balloon goes while the window is shown: a notice that
    // made an icon of its own would leave it behind, a hidden window with
    // it, for as long as no one clicks the balloon.
    bool ShowNotice(const wxString& title, const wxString& message, int iconFlags);
#endif

protected:
    wxMenu* CreatePopupMenu() override;

private:
    void OnRestore(wxCommandEvent& event);
    void OnLeftDoubleClick(wxTaskBarIconEvent& event);
    void Restore();
    bool Refresh();
#ifdef __WXMSW__
    void OnBalloonGone(wxTaskBarIconEvent& event);
    bool m_inTrayForNotice = false;
#endif

    wxWeakRef<wxTopLevelWindow> m_window;
    TrayState m_state = TrayState::Fresh;
    WarningLevel m_warning = WarningLevel::None;
    bool m_updating = false;
    wxString m_tooltip = "CalyraWeather";
};
