// calyraweather-cli: the headless runner. It links only the display-free
// library, so it runs on a server with no display.
#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "app/ConsoleOutput.h"
#include "app/Localisation.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/SingleInstance.h"
#include "cli/Runner.h"
#include "cli/StopSignal.h"
#include "weather/source/HttpLibrary.h"
#include "weather/LastSuccessStore.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/source/ServerConfig.h"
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
    // The settings file is checked before the framework reads it.
    const SettingsStore::FileCheck check = SettingsStore::PrepareFile(options.configFile);
    if (check.state == SettingsStore::FileState::Refused) {
        // The file the user named is not text: nothing runs on it. The
        // message is in English: the language setting is in that file.
        WriteConsoleLine(stderr, SettingsStore::FileCheckText(check));
        return Runner::ExitUsage;
    }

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

    if (options.mode == CommandLine::RunnerMode::Regions)
        return Runner::ListRegions(RegionCataloguePath());
    if (options.mode == CommandLine::RunnerMode::Stations) {
        // Reads the settings only for where to download from; writes nothing.
        ServerConfig server;
        server.Load(config);
        HttpLibrary::Initialise();
        const int status = Runner::ListStations(server, options.region, StopSignal::Flag());
        HttpLibrary::Cleanup();
        return status;
    }

    // The window and the runner share the lock: one updater per store.
    SingleInstance instance(SettingsStore::Identity(options.configFile));
    if (instance.AnotherIsRunning()) {
        WriteConsoleLine(stderr, _("CalyraWeather is already running with these settings."));
        return Runner::ExitAlreadyRunning;
    }

    const wxString fileProblem = SettingsStore::FileCheckText(check);
    if (!fileProblem.empty())
        WriteConsoleLine(stderr, fileProblem);

    UpdateRequest request;
    request.settings.Load(config);
    request.server.Load(config);
    request.acceptLanguage = SystemLanguageName();
    request.localeName = locale.GetName();

    wxFileSystem::AddHandler(new wxArchiveFSHandler); // the report templates' archive
    HttpLibrary::Initialise();
    UpdateLog log;
    const wxString logLine = SettingsStore::FileCheckLogText(check);
    if (!logLine.empty())
        log.Append(logLine);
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
