#include "ui/TaskBarIcon.h"

#include "ui/AppIcon.h"
#include "ui/CommandIds.h"

#include <wx/menu.h>
#include <wx/toplevel.h>

namespace {
const int ID_TRAY_RESTORE = wxNewId();
} // namespace

TaskBarIcon::TaskBarIcon(wxTopLevelWindow* window)
    : m_window(window)
{
    Bind(wxEVT_MENU, &TaskBarIcon::OnRestore, this, ID_TRAY_RESTORE);
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, &TaskBarIcon::OnLeftDoubleClick, this);
#ifdef __WXMSW__
    Bind(wxEVT_TASKBAR_BALLOON_TIMEOUT, &TaskBarIcon::OnBalloonGone, this);
    Bind(wxEVT_TASKBAR_BALLOON_CLICK, &TaskBarIcon::OnBalloonGone, this);
#endif
}

bool TaskBarIcon::ShowInTray()
{
#ifdef __WXMSW__
    m_inTrayForNotice = false; // the window's own way back now
#endif
    return Refresh();
}

bool TaskBarIcon::Refresh()
{
    return SetIcon(
        MarkWarningIcon(MarkTrayIcon(AppIcon::Get(AppIcon::Name), m_state), m_warning), m_tooltip);
}

#ifdef __WXMSW__
bool TaskBarIcon::ShowNotice(const wxString& title, const wxString& message, int iconFlags)
{
    if (!IsIconInstalled()) {
        Refresh();
        m_inTrayForNotice = true;
    }
    return ShowBalloon(title, message, 0, iconFlags);
}

void TaskBarIcon::OnBalloonGone(wxTaskBarIconEvent& event)
{
    if (event.GetEventType() == wxEVT_TASKBAR_BALLOON_CLICK)
        Restore();
    else if (m_inTrayForNotice && (!m_window || m_window->IsShown()))
        RemoveIcon();
    m_inTrayForNotice = false;
}
#endif

void TaskBarIcon::ShowWarning(WarningLevel level)
{
    const bool changed = level != m_warning;
    m_warning = level;
    if (changed && IsIconInstalled())
        Refresh();
}

void TaskBarIcon::ShowState(TrayState state, const wxString& tooltip)
{
    const bool changed = state != m_state || tooltip != m_tooltip;
    m_state = state;
    m_tooltip = tooltip;
    if (changed && IsIconInstalled())
        Refresh();
}

wxMenu* TaskBarIcon::CreatePopupMenu()
{
    // Built anew for every right-click, so it follows the current language.
    auto* menu = new wxMenu;
    // TRANSLATORS: tray menu entry that shows the hidden main window again
    menu->Append(ID_TRAY_RESTORE, _("&Restore"));
    // TRANSLATORS: tray menu entry that downloads the weather data at once
    menu->Append(CommandId::Update, _("&Update now"));
    menu->Enable(CommandId::Update, !m_updating);
    // TRANSLATORS: tray menu entry that opens the options dialog
    menu->Append(CommandId::Options, _("&Options..."));
    menu->AppendSeparator();
    // TRANSLATORS: tray menu entry that ends the program
    menu->Append(CommandId::Exit, _("&Exit"));
    return menu;
}

void TaskBarIcon::OnRestore(wxCommandEvent&)
{
    Restore();
}

void TaskBarIcon::OnLeftDoubleClick(wxTaskBarIconEvent&)
{
    Restore();
}

void TaskBarIcon::Restore()
{
    RemoveIcon();
    if (!m_window)
        return;
    if (m_window->IsIconized())
        m_window->Iconize(false);
    m_window->Show(true);
    m_window->Raise();
}
