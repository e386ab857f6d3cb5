#include "ui/MainFrame.h"

#include "app/SettingsStore.h"

#include "options/DOptions.h"
#include "weather/OutputFiles.h"
#include "ui/AboutBox.h"
#include "ui/AppIcon.h"
#include "ui/ExportStatusText.h"
#include "ui/TrayStatus.h"
#include "weather/UpdateLog.h"
#include "weather/UpdateOutcomeText.h"
#include "weather/UpdateThread.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>

namespace {
const int ID_EXIT = wxNewId();
const int ID_ABOUT = wxNewId();
const int ID_OPTIONS = wxNewId();
const int ID_UPDATE = wxNewId();
const int ID_MINIMIZE_TO_TRAY = wxNewId();
const int ID_OPEN_LOG_FOLDER = wxNewId();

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
    EVT_MENU(ID_OPEN_LOG_FOLDER, MainFrame::OnOpenLogFolder)
    EVT_TIMER(wxID_ANY, MainFrame::OnTimer)
    wx__DECLARE_EVT1(EVT_UPDATE_FINISHED, wxID_ANY, wxThreadEventHandler(MainFrame::OnUpdateFinished))
wxEND_EVENT_TABLE()

MainFrame::MainFrame(wxWindow* parent, const wxString& title, const wxString& storeIdentity)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
          "frame")
{
    SetIcons(AppIcon::Bundle(AppIcon::Name));
    BuildMenus();
    BuildStatusBar();
    m_timer.SetOwner(this);

    wxConfigBase* config = wxConfigBase::Get();
    m_settings.Load(config);
    m_server.Load(config);
    m_acceptLanguage = SystemLanguageName();
    if (!storeIdentity.empty()) {
        // A restart keeps the last good values and their age.
        m_lastSuccessStore.emplace(storeIdentity);
        const LastSuccessLoad saved = m_lastSuccessStore->Load();
        if (!saved.problem.empty())
            UpdateLog().Append(
                LastSuccessStore::ProblemLogLine(m_lastSuccessStore->Path(), saved.problem));
        if (saved.value) {
            UpdateOutcome carried;
            carried.lastSuccess = saved.value->time;
            carried.lastGood = saved.value->values;
            m_lastOutcome = carried;
            m_lastSuccess = carried.lastSuccess;
        }
    }

    m_html = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxHW_SCROLLBAR_NEVER | wxHW_NO_SELECTION, "htmlWindow");

    StartUpdate(); // the first update starts before the window is shown
    m_timer.Start(1000);

    // 560 wide, or wider where the language needs it to show a success and
    // an export word whole.
    SetClientSize(std::max(560, StatusBarWidthNeeded()), 250);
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
    // The tray menu's translation, with the shortcut every language shares.
    file->Append(ID_EXIT, _("&Exit") + "\tAlt+F4", _("Quit the application"));

    auto* help = new wxMenu;
    // TRANSLATORS: Help menu entry that opens the folder of the update log
    // in the file manager
    help->Append(ID_OPEN_LOG_FOLDER, _("Open &log folder"),
        // TRANSLATORS: help text of "Open &log folder"
        _("Show the folder of the log file, with one line per update"));
    help->AppendSeparator();
    help->Append(ID_ABOUT, _("&About...\tF1"), _("Display information about this application"));

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
}

void MainFrame::BuildStatusBar()
{
    // No framework tips: the frame sets each field's tip itself, with the
    // whole text, also when it is not shortened.
    wxStatusBar* bar = CreateStatusBar(
        2, wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    const int widths[] = { -1, 0 };
    bar->SetStatusWidths(2, widths);
    bar->Bind(wxEVT_MOTION, &MainFrame::OnStatusBarMotion, this);
}

int MainFrame::StatusBarWidthNeeded() const
{
    wxStatusBar* bar = GetStatusBar();
    const int padding = 2 * bar->GetCharWidth();
    // A success's line for every weekday of every month: names differ in
    // length.
    int status = 0;
    UpdateOutcome success;
    success.state = UpdateState::Ok;
    for (int month = wxDateTime::Jan; month <= wxDateTime::Dec; ++month) {
        for (int day = 20; day <= 26; ++day) {
            success.lastSuccess
                = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                    static_cast<wxDateTime::Month>(month), 2026, 23, 59, 59);
            status = std::max(status, bar->GetTextExtent(OutcomeStatusText(success)).x);
        }
    }
    int exportWords = 0;
    for (const wxString& text : AllExportStatusTexts())
        exportWords = std::max(exportWords, bar->GetTextExtent(text).x);
    return status + padding + exportWords + padding + SizeGripWidth();
}

int MainFrame::SizeGripWidth() const
{
    // The grip is square, as high as the bar, and no text is drawn over it;
    // it sits in the last field, the export one.
    return GetStatusBar()->GetClientSize().y;
}

void MainFrame::SetUpdateText(const wxString& text)
{
    m_updateText = text;
    SetStatusText(m_notice.empty() ? text : m_notice + " - " + text, UpdateField);
}

void MainFrame::SetExportText(const wxString& shortText, const wxString& fullText)
{
    wxStatusBar* bar = GetStatusBar();
    // The export field is as wide as its text, so it is never cut; the
    // update field takes the rest.
    int width = 0;
    if (!shortText.empty())
        width = bar->GetTextExtent(shortText).x + 2 * bar->GetCharWidth() + SizeGripWidth();
    const int widths[] = { -1, width };
    bar->SetStatusWidths(2, widths);
    SetStatusText(shortText, ExportField);
    m_exportTip = fullText;
}

void MainFrame::SetNotice(const wxString& notice)
{
    m_notice = notice;
    SetUpdateText(m_updateText);
}

wxString MainFrame::StatusTip(int field) const
{
    if (field == ExportField)
        return m_exportTip;
    return GetStatusBar()->GetStatusText(UpdateField);
}

void MainFrame::OnStatusBarMotion(wxMouseEvent& event)
{
    event.Skip();
    wxStatusBar* bar = GetStatusBar();
    wxString tip;
    for (int field = 0; field < bar->GetFieldsCount(); ++field) {
        wxRect rect;
        if (bar->GetFieldRect(field, rect) && event.GetX() >= rect.GetLeft()
            && event.GetX() <= rect.GetRight())
            tip = StatusTip(field);
    }
    if (tip == bar->GetToolTipText())
        return;
    if (tip.empty())
        bar->UnsetToolTip();
    else
        bar->SetToolTip(tip);
}

void MainFrame::StartUpdate()
{
    if (m_updating)
        return; // one update at a time: the export file has one writer
    m_updating = true;
    GetMenuBar()->EnableTop(0, false);
    SetUpdateText(_("Downloading weather data..."));

    UpdateRequest request;
    request.settings = m_settings;
    request.acceptLanguage = m_acceptLanguage;
    request.localeName = InterfaceLocaleName();
    request.server = m_server;
    if (m_lastOutcome)
        request.CarryFrom(*m_lastOutcome);
    // Each update has a link of its own: a late end of an earlier worker
    // can neither reach this window nor end the wait for this one.
    if (m_link) {
        m_link->Detach();
        m_link->WaitUntilDone(kStopWait); // reclaims the previous worker, which has posted its result
    }
    m_link = UpdateThread::Start(request, this);
    if (!m_link) {
        // No event will come: end the update here, as a failure.
        UpdateOutcome outcome;
        outcome.state = UpdateState::Failed;
        outcome.reason = FailureReason::Cancelled;
        outcome.finished = wxDateTime::Now();
        outcome.lastSuccess = request.lastSuccess;
        outcome.lastGood = request.lastGood;
        FinishUpdate(outcome);
    }
}

void MainFrame::OnUpdateFinished(wxThreadEvent& event)
{
    if (!m_updating)
        return; // no update of ours runs: a stray result
    FinishUpdate(event.GetPayload<UpdateOutcome>());
}

void MainFrame::FinishUpdate(const UpdateOutcome& outcome)
{
    GetMenuBar()->EnableTop(0, true);
    const auto tick = UpdateSchedule::Clock::now();
    // Only a real success postpones the next update by `frequency`; any
    // failure (a row without values too) is tried again after 30 s.
    if (outcome.state == UpdateState::Ok)
        m_lastSuccessTick = tick;
    m_lastSuccess = outcome.lastSuccess;
    m_lastAttempt = wxDateTime::Now();
    m_lastAttemptTick = tick;
    m_retryAfterSeconds = outcome.retryAfterSeconds;
    m_lastOutcome = outcome;
    if (m_lastSuccessStore && outcome.state == UpdateState::Ok)
        m_lastSuccessStore->Save({ outcome.lastSuccess, outcome.lastGood });

    UpdateLog().Record(outcome);
    ShowOutcome(outcome);
    m_updating = false;

    if (m_updatePending) {
        m_updatePending = false; // the new settings, at once
        StartUpdate();
    }
}

void MainFrame::ShowOutcome(const UpdateOutcome& outcome)
{
    // Kept values stay on the page that shows them.
    if (outcome.state != UpdateState::Kept)
        m_html->SetPage(outcome.page);
    SetUpdateText(OutcomeStatusText(outcome));
    SetExportText(ExportStatusText(OverallExportResult(outcome.exportOutcome, outcome.outputs)),
        AllExportsText(outcome));
    m_taskBarIcon.ShowState(TrayStateOf(outcome), TrayTooltip(outcome));
}

UpdateSchedule::State MainFrame::ScheduleState() const
{
    UpdateSchedule::State state;
    state.updating = m_updating;
    state.checking = m_checking;
    state.lastAttempt = m_lastAttemptTick;
    state.lastSuccess = m_lastSuccessTick;
    state.retryAfterSeconds = m_retryAfterSeconds;
    return state;
}

void MainFrame::OnTimer(wxTimerEvent&)
{
    if (!UpdateSchedule::IsDue(m_settings, ScheduleState(), UpdateSchedule::Clock::now()))
        return;
    m_checking = true;
    StartUpdate();
    m_checking = false;
}

void MainFrame::OnUpdate(wxCommandEvent&)
{
    if (!m_updating)
        StartUpdate();
}

void MainFrame::OnOptions(wxCommandEvent&)
{
    DOptions dialog(this, m_server, wxID_ANY, _("Options"));
    dialog.SetSettings(m_settings);
    if (m_lastOutcome)
        dialog.SetPreviewValues(OutcomeOutputValues(*m_lastOutcome));
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_settings = dialog.GetSettings();
    wxConfigBase* config = wxConfigBase::Get();
    m_settings.Save(config);
    config->Flush(); // a file store would otherwise write only at exit
    if (!m_settings.openDataKey.empty())
        SettingsStore::MakePrivate(); // the key is a secret
    m_notice.clear(); // the user has chosen settings of their own
    // An update that runs uses the old settings: one more follows it.
    if (m_updating)
        m_updatePending = true;
    else
        StartUpdate();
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
    m_taskBarIcon.ShowInTray();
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

void MainFrame::OnOpenLogFolder(wxCommandEvent&)
{
    const wxString folder = wxFileName(UpdateLog::DefaultPath()).GetPath();
    wxLogNull quiet; // the status line says what went wrong
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxLaunchDefaultApplication(folder)) {
        // TRANSLATORS: %s is the folder of the log file
        SetUpdateText(wxString::Format(_("Could not open the folder %s"), folder));
    }
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    ShowAboutBox();
}

void MainFrame::QuitOnRequest()
{
    Close(true); // a close that cannot be vetoed
}

void MainFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}
