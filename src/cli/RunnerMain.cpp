// calyraweather-cli: the headless runner. It links only the display-free
// library, so it runs on a server with no display.
#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "app/Localisation.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/SingleInstance.h"
#include "cli/Runner.h"
#include "cli/StopSignal.h"
#include "weather/source/HttpLibrary.h"
#include "weather/LastSuccessStore.h"
#include "weather/UpdateLog.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdio>

namespace {

wxString SystemLanguageName()
{
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(wxLocale::GetSystemLanguage());
    return info ? info->CanonicalName : wxString();
}

int Run(const CommandLine::Options& options)
{
    wxTheApp->SetAppName(SettingsStore::AppName);
    wxTheApp->SetVendorName(SettingsStore::VendorName);
    // A damaged settings file is set aside before the framework reads it.
    const SettingsStore::FileCheck check = SettingsStore::PrepareFile(options.configFile);
    if (!options.configFile.empty() && check.state != SettingsStore::FileState::Ignored)
        SettingsStore::UseFile(options.configFile);

    // The Task Scheduler starts a task in the system's folder unless told
    // otherwise: a relative export path must not land there.
    AppPaths::LeaveSystemFolder();

    // The same language as the window: the export's decimal separator
    // follows it.
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    wxConfigBase* config = wxConfigBase::Get();
    long language = 0;
    config->Read(SettingsKeys::Language, &language);
    wxLocale locale;
    Localisation::SetUpLocale(locale, static_cast<int>(language));

    // The window and the runner share the lock: one updater per store.
    SingleInstance instance(SettingsStore::Identity(options.configFile));
    if (instance.AnotherIsRunning()) {
        std::fprintf(stderr, "%s\n",
            _("CalyraWeather is already running with these settings.").utf8_str().data());
        return Runner::ExitAlreadyRunning;
    }

    const wxString fileProblem = SettingsStore::FileCheckText(check);
    if (!fileProblem.empty())
        std::fprintf(stderr, "%s\n", fileProblem.utf8_str().data());

    UpdateRequest request;
    request.settings.Load(config);
    request.server.Load(config);
    request.acceptLanguage = SystemLanguageName();
    request.localeName = locale.GetName();

    wxFileSystem::AddHandler(new wxArchiveFSHandler); // the report templates' archive
    HttpLibrary::Initialise();
    UpdateLog log;
    // The last success of an earlier run, so that keepLastGood works from
    // cron too, where every run is a new process.
    const LastSuccessStore lastSuccess(SettingsStore::Identity(options.configFile));
    Runner::CarryFromSaved(request, lastSuccess, log);
    const int status = options.mode == CommandLine::RunnerMode::Once
        ? Runner::RunOnce(request, log, StopSignal::Flag(), &lastSuccess)
        : Runner::Watch(request, log, StopSignal::Flag(), &lastSuccess);
    HttpLibrary::Cleanup();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // First of all: a SIGTERM from a service manager that comes while the
    // program starts must stop it the same orderly way.
    StopSignal::Install();
    wxInitializer framework(argc, argv);
    if (!framework.IsOk()) {
        std::fputs("calyraweather-cli: cannot initialise wxWidgets\n", stderr);
        return Runner::ExitFailed;
    }
    // Failures are reported by the runner's own lines, never by the
    // framework's log; nor may an assertion stop an unattended program.
    wxLog::SetLogLevel(wxLOG_FatalError);
    wxDISABLE_ASSERTS_IN_RELEASE_BUILD();

    const CommandLine::Options options
        = CommandLine::Parse(CommandLine::Program::Runner, wxTheApp->argc, wxTheApp->argv);
    if (options.action != CommandLine::Action::Run) {
        CommandLine::Print(CommandLine::Program::Runner, options);
        return CommandLine::ExitStatus(options);
    }
    return Run(options);
}
