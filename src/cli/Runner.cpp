#include "cli/Runner.h"

#include "app/ConsoleOutput.h"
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

// Prints and logs the outcome's log lines: the update's and, when the
// export had trouble, the export's.
void Report(const UpdateOutcome& outcome, UpdateLog& log)
{
    PrintLine(stdout, OutcomeLogLine(outcome));
    PrintLine(stdout, ExportLogLine(outcome));
    log.Record(outcome);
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
    const ExportResult result = outcome.exportOutcome.result;
    if (result == ExportResult::Failed || result == ExportResult::Busy)
        return ExitExport;
    return outcome.state == UpdateState::Ok ? ExitData : ExitFailed;
}

int RunOnce(const UpdateRequest& request, UpdateLog& log, const std::atomic<bool>& stop)
{
    const UpdateOutcome outcome = RunUpdate(request, &stop);
    if (stop.load()) {
        PrintLine(stderr, _("Stopped before the update ended; the export file was left as it was."));
        return ExitFailed;
    }
    // The line names the file written: a relative setting could otherwise
    // leave the user guessing which folder it went to.
    wxString line = OutcomeStatusText(outcome, TextFor::Runner);
    if (outcome.exportOutcome.result == ExportResult::Written)
        line += " - " + ExportOutcomeText(outcome.exportOutcome);
    PrintLine(stdout, line);
    if (outcome.exportOutcome.result != ExportResult::Written) // trouble, or export off: say so
        PrintLine(stderr, ExportOutcomeText(outcome.exportOutcome));
    log.Record(outcome);
    return OnceExitStatus(outcome);
}

int Watch(UpdateRequest request, UpdateLog& log, const std::atomic<bool>& stop)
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
            if (outcome.state == UpdateState::Ok)
                schedule.lastSuccess = end;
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
