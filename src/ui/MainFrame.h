#pragma once

#include "app/Settings.h"
#include "ui/StatusLine.h"
#include "ui/TaskBarIcon.h"
#include "weather/http/ServerConfig.h"
#include "weather/cycle/UpdateCycle.h"
#include "weather/UpdateOutcome.h"
#include "weather/cycle/UpdateSchedule.h"
#include "weather/warnings/WarningNotices.h"
#include "weather/words/WarningNoticeText.h"

#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class StationTable;
class wxHtmlWindow;
class wxListEvent;
class wxNotificationMessage;
class UpdateLink;

// The program's window: the report, the status line, the menus, and the
// timer that decides when an update runs. It shows what an update did; the
// update itself (download, report, export) runs elsewhere.
class MainFrame : public wxFrame {
public:
    // The status bar's fields: how the last update went, and the export.
    enum StatusField {
        UpdateField = StatusLine::UpdateField,
        ExportField = StatusLine::ExportField
    };

    // With a storeIdentity (SettingsStore::Identity), the last success of any
    // program on that store is read at start and each success is saved.
    MainFrame(wxWindow* parent, const wxString& title, const wxString& storeIdentity = wxString());
    ~MainFrame() override;

    // Starts one weather update of every station on a worker thread. Does
    // nothing while one runs.
    void StartUpdate();

    bool IsUpdating() const { return m_updating; }
    // True when new settings wait for the running update to end.
    bool IsUpdatePending() const { return m_updatePending; }

    // Asks a running update to stop; its outcome (cancelled) still comes.
    void CancelUpdate();

    // Hides the window behind the tray icon, or iconises it (and shows it
    // iconised) where there is no tray.
    void MinimizeToTray();

    // Shows an outcome in the report view, the status bar and the tray.
    void ShowOutcome(const UpdateOutcome& outcome);
    // A desktop notice for each warning that appeared or rose in the round.
    void NoticeWarnings(const UpdateRound& round);
    // Shows every station's outcome, in station order: with one station as
    // ShowOutcome; with more, the stations table, the selected station's
    // report, the stations' summary in the status bar and the tray, which
    // carries the highest warning level's mark.
    void ShowOutcomes(const std::vector<UpdateOutcome>& outcomes);
    // The stations table, shown only with several stations.
    const StationTable& Stations() const { return *m_stationTable; }
    // A start-up notice (a damaged settings file, say) that stays at the
    // head of the status line until new settings are saved.
    void SetNotice(const wxString& notice);

    // The tool tip of a status field: the whole text, never shortened.
    wxString StatusTip(int field) const;
    // What the timer knows of the past updates of station 1.
    UpdateSchedule::State ScheduleState() const;
    const Settings& CurrentSettings() const { return m_settings; }
    const TaskBarIcon& TrayIcon() const { return m_taskBarIcon; }
    // The desktop notices of warnings shown so far, oldest first.
    const std::vector<WarningNoticeText>& WarningNoticesShown() const { return m_noticesShown; }

    // Shows the window again from the tray or the taskbar and raises it
    // (as far as the desktop lets a program raise itself).
    void BringToFront();
    // Ends the program as File > Exit does, asking nothing and never just
    // hiding in the tray: another start asked (--quit), maybe an installer.
    void QuitOnRequest();

private:
    void BuildMenus();
    void StartUpdate(const std::vector<int>& stations);
    void FinishUpdate(const UpdateRound& round);
    // Greys out or enables the commands that depend on a running update.
    void ShowUpdating(bool updating);
    // True when the user agrees to quit, or nothing is lost by quitting.
    bool ConfirmQuit();
    // After OK: the export files no station writes any more are deleted or
    // written once more with N/A values, as the user chooses.
    void RetireExportFilesOf(const Settings& before);
    bool ClosesToTray() const;

    void OnExit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);
    void OnOpenLogFolder(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnUpdate(wxCommandEvent& event);
    void OnCancelUpdate(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnMinimizeToTray(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnUpdateFinished(wxThreadEvent& event);
    void OnStationSelected(wxListEvent& event);
    // The report of the table's selected station.
    void ShowSelectedReport();

    wxTimer m_timer;
    wxHtmlWindow* m_html = nullptr;
    StationTable* m_stationTable = nullptr;
    std::map<int, wxString> m_reports; // each station's last report page
    WarningNotices m_warningNotices; // what the desktop notices told of
    std::vector<WarningNoticeText> m_noticesShown;
    std::vector<std::unique_ptr<wxNotificationMessage>> m_notices; // the last round's
    wxSize m_oneStationMinSize; // the table grows the minimum; one station gives it back
    bool m_checking = false;
    bool m_updating = false;
    Settings m_settings;
    TaskBarIcon m_taskBarIcon;

    ServerConfig m_server;
    std::shared_ptr<UpdateLink> m_link; // the running (or last) update's own link
    UpdateCycle m_cycle; // what each station carries into the next update, and when
    bool m_updatePending = false; // new settings arrived while an update ran

    std::unique_ptr<StatusLine> m_statusLine;
    bool m_quitting = false; // Exit was chosen: closing quits, not hides
    bool m_quitAsked = false; // the user has agreed to quit
};
