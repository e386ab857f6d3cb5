#include "cli/Runner.h"

#include "app/ConsoleOutput.h"
#include "app/text/PrintableText.h"
#include "weather/cycle/OutputFiles.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/stations/MunicipalityList.h"
#include "weather/stations/StationList.h"
#include "weather/state/UpdateLog.h"
#include "weather/words/UpdateOutcomeText.h"
#include "weather/cycle/UpdateSchedule.h"
#include "weather/cycle/UpdateWarnings.h"
#include "weather/export/WarningFields.h"
#include "weather/export/spoken/WarningWords.h"
#include "weather/warnings/WarningDownload.h"
#include "weather/words/LogLines.h"

#include <wx/intl.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace Runner {
namespace {

constexpr std::chrono::milliseconds kPollInterval { 100 };

// With one station its lines read as they always have; with more, each
// names the station it speaks of.
wxString Named(const UpdateRound& round, const UpdateOutcome& outcome, const wxString& text)
{
    return round.stations.size() > 1 ? StationLabel(outcome) + ": " + text : text;
}

// Names and addresses in a line may come from a server: none of their
// characters may steer the terminal or forge a line.
void PrintLine(FILE* stream, const wxString& line)
{
    if (!line.empty())
        WriteConsoleLine(stream, PrintableText(line));
}

// Says once when the log path is no file to write to (the cycle logs each
// round).
void WarnIfNotLogged(const UpdateCycle& cycle)
{
    static bool warned = false;
    const UpdateLog* log = cycle.Log();
    if (log && log->NotRegularFile() && !warned) {
        warned = true;
        PrintLine(stderr,
            wxString::Format(
                _("Warning: the log %s is not a regular file; nothing is logged."), log->Path()));
    }
}

// Prints the round's log lines: each station's update and, when an export
// had trouble, the export's; then the outputs'.
void Report(const UpdateRound& round, const UpdateCycle& cycle)
{
    for (const wxString& line : RoundLogLines(round))
        PrintLine(stdout, line);
    WarnIfNotLogged(cycle);
}

// The template filled with every station's values, as printed: a pipe or a
// terminal takes UTF-8 and LF. None when it would be too large.
std::optional<std::string> PrintedText(
    const OutputTemplate& parsed, const UpdateRound& round, const wxString& localeName)
{
    OutputOptions options;
    options.encoding = OutputEncoding::Utf8;
    options.lineEnd = OutputLineEnd::Lf;
    options.language = OutputSpokenLanguage(0, localeName);
    OutputStations stations;
    for (const UpdateOutcome& outcome : round.stations)
        stations[outcome.stationNumber] = OutcomeOutputValues(outcome);
    const EncodedOutput filled = RenderOutput(parsed, stations, options);
    if (filled.tooLarge)
        return std::nullopt;
    std::string text = filled.bytes;
    if (text.empty() || text.back() != '\n')
        text += '\n';
    return text;
}

} // namespace

int ListRegions(const wxString& cataloguePath)
{
    const std::vector<Region> regions = ReadRegionCatalogue(cataloguePath);
    if (regions.empty()) {
        PrintLine(stderr, RegionCatalogueProblem(cataloguePath, cataloguePath));
        return ExitFailed;
    }
    for (const Region& region : regions)
        PrintLine(stdout, region.code + "\t" + region.name);
    return ExitData;
}

int ListStations(const ServerConfig& server, const wxString& region, const std::atomic<bool>& stop)
{
    DownloadStatus status;
    const std::vector<wxString> names = FetchStationNames(server, region, &status, &stop);
    for (const wxString& name : names)
        PrintLine(stdout, name);
    if (status.reason == FailureReason::None && !names.empty())
        return ExitData;
    const wxString reason = status.reason == FailureReason::None
        // TRANSLATORS: the agency's file arrived but lists no station
        ? wxString(_("The downloaded station list is empty."))
        : wxString::Format(names.empty()
                // TRANSLATORS: %s is the reason, e.g. "timed out"
                ? _("The station list could not be downloaded: %s.")
                // TRANSLATORS: %s is the reason, e.g. "timed out"
                : _("The station list may be incomplete: %s."),
            FailureReasonText(status.reason, status.httpStatus));
    PrintLine(stderr, reason);
    return ExitFailed;
}

int ListMunicipalities(const wxString& listPath, const wxString& text)
{
    const std::vector<Municipality> list = ReadMunicipalityList(listPath);
    if (list.empty()) {
        // TRANSLATORS: %s is the path of municipalities.tsv
        PrintLine(
            stderr, wxString::Format(_("The municipality list %s is missing or empty."), listPath));
        return ExitFailed;
    }
    const std::vector<Municipality> found = FindMunicipalities(list, text);
    for (const Municipality& town : found)
        PrintLine(stdout, town.code + "\t" + town.name);
    if (!found.empty())
        return ExitData;
    const wxString code = wxString(text).Strip(wxString::both);
    PrintLine(stderr,
        IsMunicipalityCode(code)
            // TRANSLATORS: %s is a 5-digit municipality code the shipped list lacks
            ? wxString::Format(_("%s is not in the list; as a code it can still be used."), code)
            // TRANSLATORS: %s is what was given after --municipalities
            : wxString::Format(_("No municipality matches \"%s\"."), code));
    return ExitFailed;
}

int OnceExitStatus(const UpdateRound& round)
{
    // Written in place still holds the new values; busy and failed leave
    // the old ones.
    bool allData = true;
    for (const UpdateOutcome& outcome : round.stations) {
        const ExportResult result = OverallExportResult(outcome.exportOutcome, {});
        if (result == ExportResult::Failed || result == ExportResult::Busy)
            return ExitExport;
        allData = allData && outcome.state == UpdateState::Ok;
    }
    for (const OutputOutcome& output : round.outputs) {
        if (output.file.result == ExportResult::Failed || output.file.result == ExportResult::Busy
            || output.send.result == SendResult::Failed)
            return ExitExport;
    }
    return allData ? ExitData : ExitFailed;
}

int RunOnce(UpdateCycle& cycle, const std::atomic<bool>& stop, const OutputTemplate* print)
{
    const UpdateRound round = RunUpdateRound(cycle.RequestFor(cycle.AllStations()), &stop);
    if (stop.load()) {
        PrintLine(
            stderr, _("Stopped before the update ended; the export file was left as it was."));
        return ExitFailed;
    }
    cycle.Finish(round, UpdateCycle::Clock::now());
    if (print) {
        const std::optional<std::string> text
            = PrintedText(*print, round, cycle.Common().localeName);
        if (!text) {
            OutputTemplateError error;
            error.kind = OutputTemplateError::Kind::OutputTooLarge;
            error.templateName = "--print";
            PrintLine(stderr, OutputTemplateErrorText(error));
            return ExitUsage;
        }
        std::fwrite(text->data(), 1, text->size(), stdout);
        std::fflush(stdout);
    }
    for (const UpdateOutcome& outcome : round.stations) {
        if (!print) {
            // The line names the station and the file written: a relative
            // setting could otherwise leave the user guessing which folder
            // it went to.
            wxString line = Named(round, outcome, OutcomeStatusText(outcome, TextFor::Runner));
            if (outcome.exportOutcome.result == ExportResult::Written)
                line += " - " + ExportOutcomeText(outcome.exportOutcome);
            PrintLine(stdout, line);
        }
        // Trouble is said on standard error; an export that is off says
        // nothing there, or cron would mail it at every run. A station not
        // chosen wrote nothing: the line says which keys choose it.
        if (outcome.reason == FailureReason::NoStation)
            PrintLine(stderr, Named(round, outcome, OutcomeStatusText(outcome, TextFor::Runner)));
        const wxString exportText = ExportOutcomeText(outcome.exportOutcome);
        if (outcome.exportOutcome.result != ExportResult::Written && !exportText.empty())
            PrintLine(stderr, Named(round, outcome, exportText));
    }
    for (const OutputOutcome& output : round.outputs) {
        const wxString fileText = OutputOutcomeText(output);
        if (output.file.result != ExportResult::Written && !fileText.empty())
            PrintLine(stderr, fileText);
        if (output.send.result == SendResult::Failed)
            PrintLine(stderr, OutputSendText(output));
    }
    WarnIfNotLogged(cycle);
    return OnceExitStatus(round);
}

int ListWarnings(const UpdateRequest& common, const std::atomic<bool>& stop)
{
    WarningDownloads downloads;
    const SpokenLanguage language = SpokenLanguageOfLocale(common.localeName);
    bool asked = false;
    bool unknown = false;
    for (const int number : common.settings.StationNumbers()) {
        const Settings station = common.settings.ForStation(number);
        if (station.municipality.empty())
            continue;
        asked = true;
        const StationWarnings warnings = WarningsForUpdate(station, common, downloads, &stop);
        const wxString label = wxString::Format("%d\t", number);
        if (warnings.level == WarningLevel::Unknown) {
            unknown = true;
            PrintLine(stdout, label + "unknown\t" + WarningsUncheckedWords(language));
        }
        for (const Warning& warning : warnings.counted)
            PrintLine(stdout,
                label + WarningLevelToken(warning.level) + "\t" + WarningLine(warning, language));
    }
    if (!asked) {
        // TRANSLATORS: --warnings found no station to check; keep
        // "city/municipality" unchanged
        PrintLine(stderr,
            _("No station has a municipality: set city/municipality to check its province's "
              "warnings."));
        return ExitFailed;
    }
    return unknown ? ExitFailed : ExitData;
}

int Watch(UpdateCycle& cycle, const std::atomic<bool>& stop)
{
    if (!cycle.CurrentSettings().autoUpdate)
        PrintLine(
            stderr, _("Automatic updates are off in the settings: only the first update runs."));

    int status = ExitData;
    cycle.Run(
        stop,
        [&](const UpdateRound& round) {
            Report(round, cycle);
            // The settings are read once, at start: without any station no
            // later update could do better. Ending lets a service manager start
            // the runner again, and so read the settings again.
            bool noStation = !round.stations.empty();
            for (const UpdateOutcome& outcome : round.stations)
                noStation = noStation && outcome.reason == FailureReason::NoStation;
            if (noStation) {
                for (const UpdateOutcome& outcome : round.stations)
                    PrintLine(
                        stderr, Named(round, outcome, OutcomeStatusText(outcome, TextFor::Runner)));
                status = ExitFailed;
                return false;
            }
            return true;
        },
        kPollInterval);
    return status;
}

} // namespace Runner
