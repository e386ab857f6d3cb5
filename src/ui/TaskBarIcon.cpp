#include "ui/TaskBarIcon.h"

#include "ui/AppIcon.h"
#include "ui/CommandIds.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace {
const int ID_TRAY_RESTORE = wxNewId();
} // namespace

TaskBarIcon::TaskBarIcon()
{
    Bind(wxEVT_MENU, &TaskBarIcon::OnRestore, this, ID_TRAY_RESTORE);
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, &TaskBarIcon::OnLeftDoubleClick, this);
}

bool TaskBarIcon::ShowInTray()
{
    return SetIcon(
        MarkWarningIcon(MarkTrayIcon(AppIcon::Get(AppIcon::Name), m_state), m_warning), m_tooltip);
}

void TaskBarIcon::ShowWarning(WarningLevel level)
{
    const bool changed = level != m_warning;
    m_warning = level;
    if (changed && IsIconInstalled())
        ShowInTray();
}

void TaskBarIcon::ShowState(TrayState state, const wxString& tooltip)
{
    const bool changed = state != m_state || tooltip != m_tooltip;
    m_state = state;
    m_tooltip = tooltip;
    if (changed && IsIconInstalled())
        ShowInTray();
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
    if (wxWindow* top = wxTheApp->GetTopWindow())
        top->Show(true);
}
