#include "window/App.h"

#include "app/AlreadyRunningText.h"
#include "app/AppPaths.h"
#include "app/QuitRunningCopy.h"
#include "app/WriterFileClash.h"
#include "ui/ComeForwardTimer.h"
#include "ui/MainFrame.h"
#include "weather/state/StateFolderCheck.h"
#include "weather/state/UpdateLog.h"

#include <wx/config.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>

wxIMPLEMENT_APP(App);

bool App::Initialize(int& argc, wxChar** argv)
{
    m_options = CommandLine::Parse(CommandLine::Program::Window, argc, argv);
    if (m_options.action != CommandLine::Action::Run) {
        CommandLine::Print(CommandLine::Program::Window, m_options);
        std::exit(CommandLine::ExitStatus(m_options)); // nothing has been opened or written yet
    }
    if (m_options.quit) {
        // No display needed: only the framework's base, the settings (for
        // their language) and the lock's request.
        if (!wxAppConsoleBase::Initialize(argc, argv))
            std::exit(1);
        int status = CommandLine::UsageExitStatus;
        {
            ProcessStartup::Options options;
            options.settings = true;
            options.configFile = m_options.configFile;
            const ProcessStartup startup(options);
            if (startup.SettingsFileCheck().state != SettingsStore::FileState::Refused)
                status = QuitRunningCopy(SettingsStore::Identity(m_options.configFile));
            else
                std::fprintf(stderr, "%s\n",
                    SettingsStore::FileCheckText(startup.SettingsFileCheck())
                        .utf8_string()
                        .c_str());
        }
        std::exit(status);
    }
    return wxApp::Initialize(argc, argv);
}

bool App::OnInit()
{
    wxInitAllImageHandlers();
    ProcessStartup::Options options;
    options.settings = true;
    options.configFile = m_options.configFile;
    options.lock = true;
    m_startup = std::make_unique<ProcessStartup>(options);
    const SettingsStore::FileCheck& settingsFile = m_startup->SettingsFileCheck();
    if (settingsFile.state == SettingsStore::FileState::Refused) {
        // The file the user named cannot be read: nothing runs on it.
        CommandLine::Options refused;
        refused.action = CommandLine::Action::UsageError;
        refused.text = SettingsStore::FileCheckText(settingsFile);
        CommandLine::Print(CommandLine::Program::Window, refused);
        std::exit(CommandLine::UsageExitStatus);
    }

    // Two writers on one file would put one town's values in another's
    // file: the window runs nothing on such a store either.
    Settings stored;
    stored.Load(wxConfigBase::Get());
    if (const std::optional<WriterFileClash> clash = FindWriterFileClash(stored)) {
        const wxString message = WriterFileClashText(*clash);
        std::fprintf(stderr, "%s\n", message.utf8_string().c_str());
        wxMessageBox(message, "CalyraWeather", wxOK | wxICON_ERROR);
        m_endStatus = CommandLine::UsageExitStatus;
        return true;
    }

    if (m_startup->AnotherIsRunning()) {
        // A running window comes forward itself; the headless runner has
        // none to show, so then the user is told.
        if (m_startup->Instance()->AskToComeForward(std::chrono::seconds(2))) {
            m_endStatus = 0;
            return true;
        }
        const wxString message = AlreadyRunningText(m_startup->Instance()->RunningHolder());
        std::fprintf(stderr, "%s\n", message.utf8_string().c_str());
        wxMessageBox(message, "CalyraWeather", wxOK | wxICON_INFORMATION);
        m_endStatus = CommandLine::AlreadyRunningExitStatus; // as the runner's
        return true;
    }

    const wxString logLine = SettingsStore::FileCheckLogText(settingsFile);
    if (!logLine.empty())
        UpdateLog().Append(logLine);
    // Nothing would say that nothing is kept across runs.
    const StateFolderState stateFolder = CheckStateFolder();
    const wxString stateText = StateFolderText(stateFolder, AppPaths::UserStateFolder());
    if (!stateText.empty()) {
        std::fprintf(stderr, "%s\n", stateText.utf8_string().c_str());
        UpdateLog().Append(StateFolderLogLine(stateFolder, AppPaths::UserStateFolder()));
    }

    auto* frame
        = new MainFrame(nullptr, "CalyraWeather", SettingsStore::Identity(m_options.configFile));
    // A damaged settings file was set aside: say so until new settings are saved.
    // A key others can read is said until the settings are saved again.
    const wxString exposedLine = SettingsStore::ExposedSecretLogText(wxConfigBase::Get());
    if (!exposedLine.empty())
        UpdateLog().Append(exposedLine);
    wxString notice = SettingsStore::FileCheckText(m_startup->SettingsFileCheck());
    for (const wxString& more :
        { stateText, SettingsStore::ExposedSecretText(wxConfigBase::Get()) })
        notice = more.empty() ? notice : notice.empty() ? more : notice + " " + more;
    frame->SetNotice(notice);
    SetTopWindow(frame);
    if (m_options.minimized)
        frame->MinimizeToTray();
    else
        frame->Show(true);
    m_comeForward = std::make_unique<ComeForwardTimer>(*m_startup->Instance(), frame);
    return true;
}

App::~App() = default;

int App::OnRun()
{
    return m_endStatus ? *m_endStatus : wxApp::OnRun();
}

int App::OnExit()
{
    m_comeForward.reset();
    m_startup.reset(); // the frame has already stopped its worker
    return wxApp::OnExit();
}
