#include "window/App.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "app/SettingsStore.h"
#include "ui/ComeForwardTimer.h"
#include "ui/MainFrame.h"
#include "weather/source/HttpLibrary.h"

#include <wx/config.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>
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
    return wxApp::Initialize(argc, argv);
}

bool App::OnInit()
{
    // The program reports failures in its status line only; the framework's
    // own error and warning boxes stay silent.
    wxLog::SetLogLevel(wxLOG_FatalError);
    // Nor may a framework assertion stop an unattended program with a dialog
    // (Debian's wxWidgets keeps its checks on in release builds).
    wxDISABLE_ASSERTS_IN_RELEASE_BUILD();

    // These two name the settings store, so they come before its first use.
    SetAppName(SettingsStore::AppName);
    SetVendorName(SettingsStore::VendorName);
    // A damaged settings file is set aside before the framework reads it.
    m_settingsFile = SettingsStore::PrepareFile(m_options.configFile);
    if (!m_options.configFile.empty() && m_settingsFile.state != SettingsStore::FileState::Ignored)
        SettingsStore::UseFile(m_options.configFile);

    wxInitAllImageHandlers();
    HttpLibrary::Initialise(); // on the main thread, before any worker
    wxFileSystem::AddHandler(new wxArchiveFSHandler);

    // Started from the system's start-up entry, the working folder is the
    // system's own: a relative export path must not land there.
    AppPaths::LeaveSystemFolder();

    const wxString programFolder = AppPaths::ExecutableFolder();
    Localisation::AddCatalogFolder(programFolder);

    long language = 0; // absent: the system's default language
    wxConfigBase::Get()->Read(SettingsKeys::Language, &language);
    Localisation::SetUpLocale(m_locale, static_cast<int>(language));

    // A second copy on the same settings would write the same export file.
    m_instance = std::make_unique<SingleInstance>(SettingsStore::Identity(m_options.configFile));
    if (m_instance->AnotherIsRunning()) {
        // A running window comes forward itself; the headless runner has
        // none to show, so then the user is told.
        if (m_instance->AskToComeForward(std::chrono::seconds(2))) {
            m_handedOver = true;
            return true;
        }
        const wxString message = _("CalyraWeather is already running with these settings.");
        std::fprintf(stderr, "%s\n", message.utf8_str().data());
        wxMessageBox(message, "CalyraWeather", wxOK | wxICON_INFORMATION);
        return false;
    }

    auto* frame = new MainFrame(
        nullptr, "CalyraWeather", SettingsStore::Identity(m_options.configFile));
    // A damaged settings file was set aside: say so until new settings are saved.
    frame->SetNotice(SettingsStore::FileCheckText(m_settingsFile));
    if (m_options.minimized)
        frame->MinimizeToTray();
    else
        frame->Show(true);
    m_comeForward = std::make_unique<ComeForwardTimer>(*m_instance);
    return true;
}

App::~App() = default;

int App::OnRun()
{
    return m_handedOver ? 0 : wxApp::OnRun();
}

int App::OnExit()
{
    m_comeForward.reset();
    HttpLibrary::Cleanup(); // the frame has already stopped its worker
    return wxApp::OnExit();
}
