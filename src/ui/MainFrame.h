#pragma once

#include "app/Settings.h"
#include "ui/TaskBarIcon.h"
#include "weather/UpdateSchedule.h"
#include "weather/ServerConfig.h"

#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <optional>

class wxHtmlWindow;
class UpdateLink;

// The program's window: the report, the status line, the menus, and the
// timer that decides when an update runs.
class MainFrame : public wxFrame {
public:
    MainFrame(wxWindow* parent, const wxString& title);
    ~MainFrame() override;

    // Starts one weather update on a worker thread (this replaces the
    // window's repaint-now operation). Does nothing while one runs.
    void Update() override;

    bool IsUpdating() const { return m_updating; }

    // Hides the window behind the tray icon, or iconises it (and shows it
    // iconised) where there is no tray.
    void MinimizeToTray();
    // Shows the window again from the tray or the taskbar and raises it
    // (as far as the desktop lets a program raise itself).
    void BringToFront();

private:
    void BuildMenus();
    void FinishUpdate(bool stationFound, int exportResult);

    void OnExit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnUpdate(wxCommandEvent& event);
    void OnMinimizeToTray(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnUpdateFinished(wxThreadEvent& event);

    wxTimer m_timer;
    wxDateTime m_lastSuccess; // local time, for the status line
    wxDateTime m_lastAttempt;
    wxHtmlWindow* m_html = nullptr;
    bool m_checking = false;
    bool m_updating = false;
    Settings m_settings;
    TaskBarIcon m_taskBarIcon;
    wxString m_acceptLanguage;

    // The timer measures its spans on a monotonic clock.
    std::optional<UpdateSchedule::Clock::time_point> m_lastSuccessTick;
    std::optional<UpdateSchedule::Clock::time_point> m_lastAttemptTick;
    ServerConfig m_server;
    std::shared_ptr<UpdateLink> m_link; // shared with the latest worker

    wxDECLARE_EVENT_TABLE();
};
