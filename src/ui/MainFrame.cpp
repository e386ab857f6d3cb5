#include "ui/MainFrame.h"

#include "ui/AboutBox.h"
#include "ui/AppIcon.h"
#include "options/DOptions.h"
#include "weather/ExportWriter.h"
#include "weather/UpdateThread.h"

#include <wx/config.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace {
const int ID_EXIT = wxNewId();
const int ID_ABOUT = wxNewId();
const int ID_OPTIONS = wxNewId();
const int ID_UPDATE = wxNewId();
const int ID_MINIMIZE_TO_TRAY = wxNewId();

// How long closing the window waits for a running update to stop.
constexpr std::chrono::seconds kStopWait{2};

wxString SystemLanguageName()
{
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(wxLocale::GetSystemLanguage());
    return info ? info->CanonicalName : wxString();
}

wxString InterfaceLocaleName()
{
    const wxLocale* locale = wxGetLocale();
    return locale ? locale->GetName() : wxString();
}
} // namespace

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(ID_EXIT, MainFrame::OnExit)
    EVT_MENU(ID_ABOUT, MainFrame::OnAbout)
    EVT_MENU(ID_OPTIONS, MainFrame::OnOptions)
    EVT_MENU(ID_UPDATE, MainFrame::OnUpdate)
    EVT_MENU(ID_MINIMIZE_TO_TRAY, MainFrame::OnMinimizeToTray)
    EVT_TIMER(wxID_ANY, MainFrame::OnTimer)
    wx__DECLARE_EVT1(EVT_UPDATE_FINISHED, wxID_ANY, wxThreadEventHandler(MainFrame::OnUpdateFinished))
wxEND_EVENT_TABLE()

MainFrame::MainFrame(wxWindow* parent, const wxString& title)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
          "frame")
{
    SetIcons(AppIcon::Bundle(AppIcon::Name));
    BuildMenus();
    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    m_timer.SetOwner(this);

    wxConfigBase* config = wxConfigBase::Get();
    m_settings.Load(config);
    m_server.Load(config);
    m_acceptLanguage = SystemLanguageName();

    m_html = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxHW_SCROLLBAR_NEVER | wxHW_NO_SELECTION, "htmlWindow");

    Update(); // the first update starts before the window is shown
    m_timer.Start(1000);

    SetClientSize(560, 250);
    SetMinSize(GetSize());
}

MainFrame::~MainFrame()
{
    m_timer.Stop();
    // Ask a running update to stop and never hand its result to this
    // window; give it a moment so the HTTP library can be shut down cleanly.
    if (m_link) {
        m_link->Detach();
        m_link->WaitUntilDone(kStopWait);
    }
}

void MainFrame::BuildMenus()
{
    auto* file = new wxMenu;
    file->Append(ID_OPTIONS, _("&Options\tCtrl+P"), _("Open the options dialog"));
    file->Append(ID_UPDATE, _("&Update\tF5"), _("Update weather data"));
    file->Append(ID_MINIMIZE_TO_TRAY, _("&Minimize to tray"),
        _("Minimize the program to the system tray"));
    file->AppendSeparator();
    // The Exit label is the same in every language; its help text is not.
    file->Append(ID_EXIT, "&Exit\tAlt+F4", _("Quit the application"));

    auto* help = new wxMenu;
    help->Append(ID_ABOUT, _("&About...\tF1"), _("Display information about this application"));

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
}

void MainFrame::Update()
{
    if (m_updating)
        return; // one update at a time: the export file has one writer
    m_updating = true;
    GetMenuBar()->EnableTop(0, false);
    SetStatusText(_("Downloading weather data..."));

    UpdateRequest request;
    request.settings = m_settings;
    request.acceptLanguage = m_acceptLanguage;
    request.localeName = InterfaceLocaleName();
    request.server = m_server;
    if (m_link)
        m_link->WaitUntilDone(kStopWait); // reclaims the previous worker, which has posted its result
    m_link = UpdateThread::Start(request, this); // a link of its own for each update
    if (!m_link)
        FinishUpdate(false, static_cast<int>(ExportResult::Disabled)); // no event will come
}

void MainFrame::OnUpdateFinished(wxThreadEvent& event)
{
    m_html->SetPage(event.GetString());
    FinishUpdate(event.GetInt() != 0, static_cast<int>(event.GetExtraLong()));
}

void MainFrame::FinishUpdate(bool stationFound, int exportResult)
{
    GetMenuBar()->EnableTop(0, true);
    const auto tick = UpdateSchedule::Clock::now();
    wxString status;
    if (stationFound) {
        m_lastSuccess = wxDateTime::Now();
        m_lastSuccessTick = tick;
        // TRANSLATORS: followed by the date and time of the last successful update
        status = _("Last update: ") + m_lastSuccess.Format("%c");
    } else {
        status = _("Error downloading weather data");
    }
    if (exportResult == static_cast<int>(ExportResult::Failed)) {
        // TRANSLATORS: added to the status line when the INI file for the
        // playout software could not be written, so it holds old values
        status += " - " + _("Could not write the export file");
    }
    SetStatusText(status);
    m_lastAttempt = wxDateTime::Now();
    m_lastAttemptTick = tick;
    m_updating = false;
}

void MainFrame::OnTimer(wxTimerEvent&)
{
    UpdateSchedule::State state;
    state.updating = m_updating;
    state.checking = m_checking;
    state.lastAttempt = m_lastAttemptTick;
    state.lastSuccess = m_lastSuccessTick;
    if (!UpdateSchedule::IsDue(m_settings, state, UpdateSchedule::Clock::now()))
        return;
    m_checking = true;
    Update();
    m_checking = false;
}

void MainFrame::OnUpdate(wxCommandEvent&)
{
    if (!m_updating)
        Update();
}

void MainFrame::OnOptions(wxCommandEvent&)
{
    DOptions dialog(this, m_server, wxID_ANY, _("Options"));
    dialog.SetSettings(m_settings);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_settings = dialog.GetSettings();
    wxConfigBase* config = wxConfigBase::Get();
    m_settings.Save(config);
    config->Flush(); // a file store would otherwise write only at exit
    if (!m_updating)
        Update();
}

void MainFrame::OnMinimizeToTray(wxCommandEvent&)
{
    MinimizeToTray();
}

void MainFrame::MinimizeToTray()
{
    // Without a tray (plain GNOME, a bare X server) a hidden window could
    // never come back: minimise to the taskbar instead.
    if (!wxTaskBarIcon::IsAvailable()) {
        Iconize(true);
        Show(true);
        return;
    }
    m_taskBarIcon.SetIcon(AppIcon::Get(AppIcon::Name), "CalyraWeather");
    Hide();
}

void MainFrame::BringToFront()
{
    m_taskBarIcon.RemoveIcon();
    if (IsIconized())
        Iconize(false);
    Show(true);
    Raise();
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    ShowAboutBox();
}

void MainFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}
