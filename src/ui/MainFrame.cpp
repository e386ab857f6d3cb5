#include "ui/MainFrame.h"

#include "app/AppPaths.h"
#include "app/SettingsStore.h"

#include "options/DOptions.h"
#include "weather/cycle/OutputFiles.h"
#include "weather/cycle/RetiredExportFiles.h"
#include "weather/words/StationsSummaryText.h"
#include "ui/AboutBox.h"
#include "ui/AppIcon.h"
#include "ui/CommandIds.h"
#include "ui/StationTable.h"
#include "ui/TrayStatus.h"
#include "app/WindowTitle.h"
#include "weather/state/UpdateLog.h"
#include "weather/words/StatusLineText.h"
#include "weather/words/UpdateOutcomeText.h"
#include "weather/cycle/UpdateThread.h"
#include "weather/ProcessStartup.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notifmsg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The report's height with one station.
constexpr int kReportHeight = 250;

// How long closing the window waits for a running update to stop.
constexpr std::chrono::seconds kStopWait { 2 };

} // namespace

MainFrame::MainFrame(wxWindow* parent, const wxString& title, const wxString& storeIdentity)
    : wxFrame(
        parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame")
    , m_taskBarIcon(this)
{
    SetIcons(AppIcon::Bundle(AppIcon::Name));
    BuildMenus();
    Bind(wxEVT_MENU, &MainFrame::OnExit, this, CommandId::Exit);
    Bind(wxEVT_MENU, &MainFrame::OnAbout, this, CommandId::About);
    Bind(wxEVT_MENU, &MainFrame::OnManual, this, CommandId::Manual);
    Bind(wxEVT_MENU, &MainFrame::OnOptions, this, CommandId::Options);
    Bind(wxEVT_MENU, &MainFrame::OnUpdate, this, CommandId::Update);
    Bind(wxEVT_MENU, &MainFrame::OnCancelUpdate, this, CommandId::CancelUpdate);
    Bind(wxEVT_MENU, &MainFrame::OnMinimizeToTray, this, CommandId::MinimizeToTray);
    Bind(wxEVT_MENU, &MainFrame::OnOpenLogFolder, this, CommandId::OpenLogFolder);
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_TIMER, &MainFrame::OnTimer, this);
    Bind(EVT_UPDATE_FINISHED, &MainFrame::OnUpdateFinished, this);
    m_statusLine = std::make_unique<StatusLine>(this);
    m_timer.SetOwner(this);
    // The tray menu's commands are the frame's.
    for (const int id : { CommandId::Update, CommandId::Options, CommandId::Exit })
        m_taskBarIcon.Bind(
            wxEVT_MENU, [this](wxCommandEvent& event) { ProcessWindowEvent(event); }, id);

    SetUpUpdateCycle(m_cycle, wxConfigBase::Get(), storeIdentity, std::make_shared<UpdateLog>());
    m_settings = m_cycle.CurrentSettings();
    m_server = m_cycle.Common().server;
    SetTitle(WindowTitle(m_settings.station));

    m_html = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxHW_SCROLLBAR_NEVER | wxHW_NO_SELECTION, "htmlWindow");
    // The stations table, above the report, only with several stations.
    m_stationTable = new StationTable(this);
    m_stationTable->Hide();
    m_stationTable->Bind(wxEVT_LIST_ITEM_SELECTED, &MainFrame::OnStationSelected, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_stationTable, wxSizerFlags().Expand());
    sizer->Add(m_html, wxSizerFlags(1).Expand());
    SetSizer(sizer);

    StartUpdate(); // the first update starts before the window is shown
    m_timer.Start(1000);

    // 560 wide, or wider where the language needs it to show a success and
    // an export word whole.
    SetClientSize(std::max(560, m_statusLine->WidthNeeded()), kReportHeight);
    m_oneStationMinSize = GetSize();
    SetMinSize(m_oneStationMinSize);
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
    file->Append(CommandId::Options, _("&Options\tCtrl+P"), _("Open the options dialog"));
    file->Append(CommandId::Update, _("&Update\tF5"), _("Update weather data"));
    // TRANSLATORS: File menu entry, enabled while an update runs
    file->Append(CommandId::CancelUpdate, _("&Cancel update"),
        // TRANSLATORS: help text of "&Cancel update"
        _("Stop the running update; the export file keeps what it holds"));
    file->Enable(CommandId::CancelUpdate, false);
    file->Append(CommandId::MinimizeToTray, _("&Minimize to tray"),
        _("Minimize the program to the system tray"));
    file->AppendSeparator();
    // The tray menu's translation, with the shortcut every language shares.
    file->Append(CommandId::Exit, _("&Exit") + "\tAlt+F4", _("Quit the application"));

    auto* help = new wxMenu;
    // TRANSLATORS: Help menu entry that opens the user manual in the web browser
    help->Append(CommandId::Manual, _("&Manual") + "\tF1",
        // TRANSLATORS: help text of "&Manual"
        _("Open the user manual in the web browser"));
    // TRANSLATORS: Help menu entry that opens the folder of the update log
    // in the file manager
    help->Append(CommandId::OpenLogFolder, _("Open &log folder"),
        // TRANSLATORS: help text of "Open &log folder"
        _("Show the folder of the log file, with one line per update"));
    help->AppendSeparator();
    help->Append(CommandId::About, _("&About..."), _("Display information about this application"));

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
}

void MainFrame::SetNotice(const wxString& notice)
{
    m_statusLine->SetNotice(notice);
}

wxString MainFrame::StatusTip(int field) const
{
    return m_statusLine->Tip(field);
}

void MainFrame::ShowUpdating(bool updating)
{
    // The File menu stays usable: Options and Exit work during a download.
    wxMenuBar* bar = GetMenuBar();
    bar->Enable(CommandId::Update, !updating);
    bar->Enable(CommandId::CancelUpdate, updating);
    m_taskBarIcon.SetUpdating(updating);
}

void MainFrame::StartUpdate()
{
    StartUpdate(m_cycle.AllStations());
}

void MainFrame::StartUpdate(const std::vector<int>& stations)
{
    if (m_updating)
        return; // one update at a time: the export file has one writer
    m_updating = true;
    ShowUpdating(true);
    m_statusLine->SetUpdateText(_("Downloading weather data..."));

    const RoundRequest request = m_cycle.RequestFor(stations);
    // Each update has a link of its own: a late end of an earlier worker
    // can neither reach this window nor end the wait for this one.
    if (m_link) {
        m_link->Detach();
        m_link->WaitUntilDone(
            kStopWait); // reclaims the previous worker, which has posted its result
    }
    m_link = UpdateThread::Start(request, this);
    if (!m_link) {
        // No event will come: end the update here, as a failure.
        UpdateRound round;
        for (const int number : stations) {
            UpdateOutcome outcome;
            outcome.stationNumber = number;
            outcome.state = UpdateState::Failed;
            outcome.reason = FailureReason::Cancelled;
            outcome.finished = wxDateTime::Now();
            if (const UpdateOutcome* before = m_cycle.Latest(number)) {
                outcome.lastSuccess = before->lastSuccess;
                outcome.lastGood = before->lastGood;
            }
            round.stations.push_back(outcome);
        }
        FinishUpdate(round);
    }
}

void MainFrame::OnUpdateFinished(wxThreadEvent& event)
{
    if (!m_updating)
        return; // no update of ours runs: a stray result
    FinishUpdate(event.GetPayload<UpdateRound>());
}

void MainFrame::FinishUpdate(const UpdateRound& round)
{
    ShowUpdating(false);
    // Only a real success postpones a station's next update by `frequency`;
    // any failure (a row without values too) is tried again after 30 s.
    m_cycle.Finish(round, UpdateSchedule::Clock::now());
    // The window shows every station as it now stands (a retry may have
    // asked only some), station 1 with the outputs this update wrote.
    std::vector<UpdateOutcome> shown;
    for (const int number : m_settings.StationNumbers()) {
        if (const UpdateOutcome* latest = m_cycle.Latest(number))
            shown.push_back(*latest);
    }
    if (!shown.empty() && shown.front().stationNumber == 1)
        shown.front().outputs = round.outputs;
    ShowOutcomes(shown);
    NoticeWarnings(round);
    m_updating = false;

    if (m_updatePending) {
        m_updatePending = false; // the new settings, at once
        StartUpdate();
    }
}

void MainFrame::NoticeWarnings(const UpdateRound& round)
{
    const wxString localeName = wxGetLocale() ? wxGetLocale()->GetName() : wxString();
    // A notice lives until the next round's: some desktops close one whose
    // object is gone.
    m_notices.clear();
    for (const UpdateOutcome& outcome : round.stations) {
        for (const Warning& warning :
            m_warningNotices.Update(outcome.stationNumber, outcome.warnings)) {
            const WarningNoticeText text
                = WarningNotice(warning, OutcomeStationName(outcome), localeName);
            m_noticesShown.push_back(text);
            const int icon
                = warning.level == WarningLevel::Yellow ? wxICON_INFORMATION : wxICON_WARNING;
            wxLogNull quiet; // a desktop without a notice service shows none, and no dialog
#ifdef __WXMSW__
            m_taskBarIcon.ShowNotice(text.title, text.message, icon);
#else
            m_notices.push_back(
                std::make_unique<wxNotificationMessage>(text.title, text.message, this, icon));
            m_notices.back()->Show(wxNotificationMessage::Timeout_Auto);
#endif
        }
    }
}

void MainFrame::ShowOutcome(const UpdateOutcome& outcome)
{
    // Kept values stay on the page that shows them.
    if (outcome.state != UpdateState::Kept)
        m_html->SetPage(outcome.page);
    m_statusLine->ShowOutcome(outcome);
    m_taskBarIcon.ShowState(TrayStateOf(outcome), TrayTooltip(outcome));
}

void MainFrame::ShowOutcomes(const std::vector<UpdateOutcome>& outcomes)
{
    // The tray's mark: the highest warning level that counts for any station.
    WarningLevel highest = WarningLevel::None;
    for (const UpdateOutcome& outcome : outcomes) {
        for (const Warning& warning : outcome.warnings.counted) {
            if (warning.level != WarningLevel::Unknown)
                highest = std::max(highest, warning.level);
        }
    }
    m_taskBarIcon.ShowWarning(highest);
    const bool several = outcomes.size() > 1;
    if (m_stationTable->IsShown() != several) {
        m_stationTable->Show(several);
        // Back to one station: the window may shrink to its old size again.
        if (!several)
            SetMinSize(m_oneStationMinSize);
        Layout();
    }
    if (!several) {
        if (!outcomes.empty())
            ShowOutcome(outcomes.front());
        return;
    }
    // Kept values stay on the page that shows them.
    for (const UpdateOutcome& outcome : outcomes) {
        if (outcome.state != UpdateState::Kept)
            m_reports[outcome.stationNumber] = outcome.page;
    }
    m_stationTable->ShowOutcomes(outcomes);
    // Room for the table above a report as high as with one station.
    const wxSize client = GetClientSize();
    const wxSize needed(std::max(client.x, m_stationTable->WidthNeeded()),
        std::max(client.y, kReportHeight + m_stationTable->GetMinSize().y));
    if (needed != client) {
        SetMinSize(wxDefaultSize);
        SetClientSize(needed);
        SetMinSize(GetSize());
    }
    Layout();
    ShowSelectedReport();
    m_statusLine->ShowOutcomes(outcomes);
    // The tray shows the worst station's state.
    TrayState worst = TrayState::Fresh;
    for (const UpdateOutcome& outcome : outcomes)
        worst = std::max(worst, TrayStateOf(outcome));
    m_taskBarIcon.ShowState(worst, TrayTooltip(outcomes));
}

void MainFrame::ShowSelectedReport()
{
    const auto report = m_reports.find(m_stationTable->SelectedStation());
    m_html->SetPage(report == m_reports.end() ? wxString() : report->second);
}

void MainFrame::OnStationSelected(wxListEvent&)
{
    ShowSelectedReport();
}

UpdateSchedule::State MainFrame::ScheduleState() const
{
    UpdateSchedule::State state = m_cycle.ScheduleState(1, m_updating);
    state.checking = m_checking;
    return state;
}

void MainFrame::OnTimer(wxTimerEvent&)
{
    const std::vector<int> due
        = m_cycle.DueStations(UpdateSchedule::Clock::now(), m_updating || m_checking);
    if (due.empty())
        return;
    m_checking = true;
    StartUpdate(due);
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
    if (const UpdateOutcome* last = m_cycle.Latest(1))
        dialog.SetPreviewValues(OutcomeOutputValues(*last));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const Settings before = m_settings;
    m_settings = dialog.GetSettings();
    m_cycle.SetSettings(m_settings);
    wxConfigBase* config = wxConfigBase::Get();
    m_settings.Save(config);
    // The Connection page's server, proxy and CA file, for the next update.
    if (dialog.GetServer() != m_server) {
        m_server = dialog.GetServer();
        m_server.Save(config);
        UpdateRequest common = m_cycle.Common();
        common.server = m_server;
        m_cycle.SetCommon(common);
    }
    // In one step, owner-only when it holds the key or a
    // stream server's password: never missing, never
    // readable by others, not even for a moment.
    if (SettingsStore::WriteOut(config)) {
        m_statusLine->SetNotice(wxString()); // the user has chosen settings of their own
    } else {
        // TRANSLATORS: status line after OK in the options dialog
        m_statusLine->SetNotice(
            _("The settings could not be saved; they hold until the program quits."));
    }
    RetireExportFilesOf(before);
    SetTitle(WindowTitle(m_settings.station));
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
        m_statusLine->SetUpdateText(wxString::Format(_("Could not open the folder %s"), folder));
    }
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    ShowAboutBox();
}

void MainFrame::OnManual(wxCommandEvent&)
{
    const wxString manual = AppPaths::ManualFile(AppPaths::ExecutableFolder());
    wxString problem;
    if (!wxFileName::FileExists(manual)) {
        // TRANSLATORS: %s is the path of the manual's page (manual.html)
        problem = wxString::Format(
            _("The user manual is missing: %s is not there. Installing the program again puts it "
              "back."),
            manual);
    } else {
        wxLogNull quiet; // the box below says what went wrong
        if (!wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxFileName(manual))))
            // TRANSLATORS: %s is the path of the manual's page (manual.html)
            problem = wxString::Format(
                _("No web browser could open the user manual. It is the file %s."), manual);
    }
    if (!problem.empty())
        // TRANSLATORS: title of the box saying the user manual could not be opened
        wxMessageBox(problem, _("User manual"), wxOK | wxICON_ERROR, this);
}

void MainFrame::QuitOnRequest()
{
    Close(true); // a close that cannot be vetoed
}

void MainFrame::OnCancelUpdate(wxCommandEvent&)
{
    CancelUpdate();
}

void MainFrame::CancelUpdate()
{
    if (!m_updating || !m_link)
        return;
    m_link->cancel = true;
    m_updatePending = false; // a cancel stops the update that new settings asked for too
    // TRANSLATORS: status line while a cancelled update comes to its end
    m_statusLine->SetUpdateText(_("Cancelling the update..."));
}

void MainFrame::OnExit(wxCommandEvent&)
{
    // Exit quits, also where closing only hides the window.
    m_quitting = true;
    if (!Close(false))
        m_quitting = false; // the user chose to stay
}

bool MainFrame::ClosesToTray() const
{
    return m_settings.closeToTray && wxTaskBarIcon::IsAvailable();
}

void MainFrame::RetireExportFilesOf(const Settings& before)
{
    const std::vector<wxString> files
        = RetiredExportFiles(before, m_settings, AppPaths::ExportFilePath);
    if (files.empty())
        return;
    wxString list;
    for (const wxString& file : files)
        list += "\n" + file;
    wxMessageDialog ask(this,
        // TRANSLATORS: asked after OK in the options dialog removed stations
        // (or turned their export off); the files' paths follow, one a line
        _("No station writes these export files any more, so they keep their last values and a "
          "playout would read them as current:")
            + "\n" + list
            + "\n\n"
            // TRANSLATORS: the second part of the question about the files
            + _("Delete them, or keep them with N/A values?"),
        // TRANSLATORS: title of the question about the files of removed stations
        _("Export files no longer written"), wxYES_NO | wxICON_QUESTION);
    // TRANSLATORS: the buttons of the question about the files of removed stations
    ask.SetYesNoLabels(_("&Delete them"), _("&Keep them with N/A"));
    const RetireAction action
        = ask.ShowModal() == wxID_YES ? RetireAction::Delete : RetireAction::WriteNotAvailable;
    for (const RetiredFileOutcome& outcome :
        RetireExportFiles(files, action, m_settings.extendedExport)) {
        if (!outcome.done)
            // TRANSLATORS: a file of a removed station could not be deleted
            // or written; %s is its path, the system's reason follows
            wxLogWarning(_("Could not change %s: %s"), outcome.path, outcome.error);
    }
}

bool MainFrame::ConfirmQuit()
{
    if (m_quitAsked || !m_settings.exportEnable)
        return true;
    // TRANSLATORS: asked before the program quits while it exports; %s is
    // the export file's name as set in the options
    wxMessageDialog ask(this,
        wxString::Format(_("When CalyraWeather quits, %s is no longer updated and the playout "
                           "keeps reading the values it holds now.\n\nQuit anyway?"),
            m_settings.exportFile),
        // TRANSLATORS: title of the question asked before quitting
        _("Quit CalyraWeather?"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    // TRANSLATORS: the buttons of the question before quitting
    ask.SetYesNoLabels(_("&Quit"), _("&Keep running"));
    m_quitAsked = ask.ShowModal() == wxID_YES;
    return m_quitAsked;
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    // The desktop's session end cannot be refused: the window just goes.
    if (event.CanVeto()) {
        if (!m_quitting && ClosesToTray()) {
            event.Veto();
            MinimizeToTray();
            return;
        }
        if (!ConfirmQuit()) {
            event.Veto();
            return;
        }
    }
    // The destructor stops a running update, as it does for any close.
    Destroy();
}
