#include "cli/Runner.h"

#include "app/ConsoleOutput.h"
#include "weather/LastSuccessStore.h"
#include "weather/OutputFiles.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/source/StationList.h"
#include "weather/UpdateLog.h"
#include "weather/UpdateOutcomeText.h"
#include "weather/UpdateSchedule.h"

#include <wx/intl.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace Runner {
namespace {

constexpr std::chrono::milliseconds kPollInterval{100};

void PrintLine(FILE* stream, const wxString& line)
{
    if (!line.empty())
        WriteConsoleLine(stream, line);
}

// Logs the outcome; says once when the log path is no file to write to.
void Log(const UpdateOutcome& outcome, UpdateLog& log)
{
    static bool warned = false;
    if (!log.Record(outcome) && log.NotRegularFile() && !warned) {
        warned = true;
        PrintLine(stderr,
            wxString::Format(_("Warning: the log %s is not a regular file; nothing is logged."),
                log.Path()));
    }
}

// Prints and logs the outcome's log lines: the update's and, when the
// export had trouble, the export's.
void Report(const UpdateOutcome& outcome, UpdateLog& log)
{
    PrintLine(stdout, OutcomeLogLine(outcome));
    for (const wxString& note : outcome.notes)
        PrintLine(stdout, NoteLogLine(outcome, note));
    PrintLine(stdout, ExportLogLine(outcome));
    for (const wxString& line : OutputLogLines(outcome))
        PrintLine(stdout, line);
    Log(outcome, log);
}

void SaveSuccess(const UpdateOutcome& outcome, const LastSuccessStore* lastSuccess)
{
    if (lastSuccess && outcome.state == UpdateState::Ok)
        lastSuccess->Save({ outcome.lastSuccess, outcome.lastGood });
}

// The template filled with the outcome's values, as printed: a pipe or a
// terminal takes UTF-8 and LF.
std::string PrintedText(const OutputTemplate& parsed, const UpdateOutcome& outcome, const wxString& localeName)
{
    OutputOptions options;
    options.encoding = OutputEncoding::Utf8;
    options.lineEnd = OutputLineEnd::Lf;
    options.language = OutputSpokenLanguage(0, localeName);
    std::string text = RenderOutput(parsed, { { 1, OutcomeOutputValues(outcome) } }, options).bytes;
    if (text.empty() || text.back() != '\n')
        text += '\n';
    return text;
}

} // namespace

int ListRegions(const wxString& cataloguePath)
{
    const std::vector<Region> regions = ReadRegionCatalogue(cataloguePath);
    if (regions.empty()) {
        // TRANSLATORS: %s is the path of regions.ini
        PrintLine(stderr, wxString::Format(_("The region list %s is missing or empty."), cataloguePath));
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

int OnceExitStatus(const UpdateOutcome& outcome)
{
    // Written in place still holds the new values; busy and failed leave
    // the old ones.
    const ExportResult result = OverallExportResult(outcome.exportOutcome, outcome.outputs);
    if (result == ExportResult::Failed || result == ExportResult::Busy)
        return ExitExport;
    return outcome.state == UpdateState::Ok ? ExitData : ExitFailed;
}

void CarryFromSaved(UpdateRequest& request, const LastSuccessStore& lastSuccess, UpdateLog& log)
{
    const LastSuccessLoad saved = lastSuccess.Load();
    if (!saved.problem.empty())
        log.Append(LastSuccessStore::ProblemLogLine(lastSuccess.Path(), saved.problem));
    if (saved.value) {
        request.lastSuccess = saved.value->time;
        request.lastGood = saved.value->values;
    }
}

int RunOnce(const UpdateRequest& request, UpdateLog& log, const std::atomic<bool>& stop,
    const LastSuccessStore* lastSuccess, const OutputTemplate* print)
{
    const UpdateOutcome outcome = RunUpdate(request, &stop);
    if (stop.load()) {
        PrintLine(stderr, _("Stopped before the update ended; the export file was left as it was."));
        return ExitFailed;
    }
    if (print) {
        const std::string text = PrintedText(*print, outcome, request.localeName);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    } else {
        // The line names the file written: a relative setting could
        // otherwise leave the user guessing which folder it went to.
        wxString line = OutcomeStatusText(outcome, TextFor::Runner);
        if (outcome.exportOutcome.result == ExportResult::Written)
            line += " - " + ExportOutcomeText(outcome.exportOutcome);
        PrintLine(stdout, line);
    }
    if (outcome.exportOutcome.result != ExportResult::Written) // trouble, or export off: say so
        PrintLine(stderr, ExportOutcomeText(outcome.exportOutcome));
    for (const OutputOutcome& output : outcome.outputs) {
        if (output.file.result != ExportResult::Written)
            PrintLine(stderr, OutputOutcomeText(output));
    }
    SaveSuccess(outcome, lastSuccess);
    Log(outcome, log);
    return OnceExitStatus(outcome);
}

int Watch(UpdateRequest request, UpdateLog& log, const std::atomic<bool>& stop,
    const LastSuccessStore* lastSuccess)
{
    using Clock = UpdateSchedule::Clock;
    if (!request.settings.autoUpdate)
        PrintLine(stderr, _("Automatic updates are off in the settings: only the first update runs."));

    UpdateSchedule::State schedule;
    bool first = true; // like the window, the first update runs at start
    while (!stop.load()) {
        if (first || UpdateSchedule::IsDue(request.settings, schedule, Clock::now())) {
            first = false;
            const UpdateOutcome outcome = RunUpdate(request, &stop);
            if (stop.load())
                break; // a cut-short update leaves the export file as it was
            const Clock::time_point end = Clock::now();
            schedule.lastAttempt = end;
            schedule.retryAfterSeconds = outcome.retryAfterSeconds;
            if (outcome.state == UpdateState::Ok)
                schedule.lastSuccess = end;
            SaveSuccess(outcome, lastSuccess);
            Report(outcome, log);
            // The settings are read once, at start: without a station no
            // later update could do better. Ending lets a service manager
            // start the runner again, and so read the settings again.
            if (outcome.reason == FailureReason::NoStation) {
                PrintLine(stderr, OutcomeStatusText(outcome, TextFor::Runner));
                return ExitFailed;
            }
            request.CarryFrom(outcome);
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return ExitData;
}

} // namespace Runner
