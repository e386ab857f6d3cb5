// calyraweather-cli: the headless runner. It links only the display-free
// library, so it runs on a server with no display.
#include "app/AlreadyRunningText.h"
#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "app/ConsoleOutput.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/WriterFileClash.h"
#include "app/QuitRunningCopy.h"
#include "cli/QuitWatch.h"
#include "cli/Runner.h"
#include "cli/StopSignal.h"
#include "weather/cycle/OutputFiles.h"
#include "weather/ProcessStartup.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/stations/MunicipalityList.h"
#include "weather/http/ServerConfig.h"
#include "weather/state/StateFolderCheck.h"
#include "weather/state/UpdateLog.h"
#include "weather/export/OutputTemplate.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/init.h>
#include <wx/intl.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

int Run(const CommandLine::Options& options)
{
    ProcessStartup::Options needs;
    needs.settings = true;
    needs.configFile = options.configFile;
    // The window and the runner share it: one updater per store. The two
    // lists update nothing and take none.
    const bool lists = options.mode == CommandLine::RunnerMode::Regions
        || options.mode == CommandLine::RunnerMode::Stations
        || options.mode == CommandLine::RunnerMode::Municipalities
        || options.mode == CommandLine::RunnerMode::Warnings;
    const bool quit
        = options.mode == CommandLine::RunnerMode::Quit; // asks the holder, takes nothing
    needs.lock = !lists && !quit;
    needs.role = SingleInstance::Role::Runner;
    const ProcessStartup startup(needs);
    const SettingsStore::FileCheck& check = startup.SettingsFileCheck();
    if (check.state == SettingsStore::FileState::Refused) {
        // The file the user named cannot be read: nothing runs on it. The
        // message is in English: the language setting is in that file.
        WriteConsoleLine(stderr, SettingsStore::FileCheckText(check));
        return Runner::ExitUsage;
    }
    if (quit)
        return QuitRunningCopy(SettingsStore::Identity(options.configFile));
    wxConfigBase* config = wxConfigBase::Get();
    if (options.mode == CommandLine::RunnerMode::Regions)
        return Runner::ListRegions(RegionCataloguePath());
    if (options.mode == CommandLine::RunnerMode::Municipalities)
        return Runner::ListMunicipalities(MunicipalityListPath(), options.search);
    if (options.mode == CommandLine::RunnerMode::Warnings) {
        // Warnings only: nothing is exported, so no lock is needed.
        UpdateCycle cycle;
        SetUpUpdateCycle(cycle, config, wxString(), nullptr, false);
        return Runner::ListWarnings(cycle.Common(), StopSignal::Flag());
    }
    if (options.mode == CommandLine::RunnerMode::Stations) {
        // The settings say only where to download from; nothing is written.
        ServerConfig server;
        server.Load(config);
        return Runner::ListStations(server, options.region, StopSignal::Flag());
    }

    // A template mistake is a usage error, found before anything is fetched
    // (after start-up: its text is in the store's language).
    Settings settings;
    settings.Load(config);
    // Two writers on one file would put one town's values in another's
    // file: such a store runs nothing.
    if (const std::optional<WriterFileClash> clash = FindWriterFileClash(settings)) {
        WriteConsoleLine(stderr, WriterFileClashText(*clash));
        return Runner::ExitUsage;
    }
    std::optional<OutputTemplate> print;
    if (options.print) {
        const wxScopedCharBuffer utf8 = options.printTemplate.utf8_str();
        OutputTemplateParse parse = ParseOutputTemplate(
            std::string(utf8.data(), utf8.length()), "--print", OutputTemplateStations(settings));
        if (!parse.parsed) {
            std::fprintf(stderr, "%s\n", OutputTemplateErrorText(parse.error).utf8_str().data());
            return Runner::ExitUsage;
        }
        print = std::move(parse.parsed);
    }

    if (startup.AnotherIsRunning()) {
        WriteConsoleLine(stderr, AlreadyRunningText(startup.Instance()->RunningHolder()));
        return Runner::ExitAlreadyRunning;
    }

    const wxString fileProblem = SettingsStore::FileCheckText(check);
    if (!fileProblem.empty())
        WriteConsoleLine(stderr, fileProblem);

    const QuitWatch quitWatch(*startup.Instance());

    const auto log = std::make_shared<UpdateLog>();
    const wxString logLine = SettingsStore::FileCheckLogText(check);
    if (!logLine.empty())
        log->Append(logLine);
    const wxString exposed = SettingsStore::ExposedSecretText(config);
    if (!exposed.empty()) {
        WriteConsoleLine(stderr, exposed);
        log->Append(SettingsStore::ExposedSecretLogText(config));
    }
    // Nothing would say that nothing is kept across runs.
    const StateFolderState stateFolder = CheckStateFolder();
    if (stateFolder != StateFolderState::Usable) {
        const wxString folder = AppPaths::UserStateFolder();
        WriteConsoleLine(stderr, StateFolderText(stateFolder, folder));
        log->Append(StateFolderLogLine(stateFolder, folder));
    }
    // The last success of an earlier run, so that keepLastGood works from
    // cron too, where every run is a new process. Nothing shows the report.
    UpdateCycle cycle;
    SetUpUpdateCycle(cycle, config, SettingsStore::Identity(options.configFile), log, false);
    return options.mode == CommandLine::RunnerMode::Once
        ? Runner::RunOnce(cycle, StopSignal::Flag(), print ? &*print : nullptr)
        : Runner::Watch(cycle, StopSignal::Flag());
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
    const CommandLine::Options options
        = CommandLine::Parse(CommandLine::Program::Runner, wxTheApp->argc, wxTheApp->argv);
    if (options.action != CommandLine::Action::Run) {
        CommandLine::Print(CommandLine::Program::Runner, options);
        return CommandLine::ExitStatus(options);
    }
    return Run(options);
}
