#include "cli/Runner.h"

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
    if (line.empty())
        return;
    std::fputs(line.utf8_str().data(), stream);
    std::fputs("\n", stream);
    std::fflush(stream); // a journal or a pipe sees each line as it happens
}

// Prints and logs the outcome's log lines: the update's and, when the
// export had trouble, the export's.
void Report(const UpdateOutcome& outcome, UpdateLog& log)
{
    for (const wxString& note : outcome.notes)
        PrintLine(stdout, NoteLogLine(outcome, note));
    PrintLine(stdout, OutcomeLogLine(outcome));
    PrintLine(stdout, ExportLogLine(outcome));
    log.Record(outcome);
}

} // namespace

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
    PrintLine(stdout, OutcomeStatusText(outcome));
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
            schedule.retryAfterSeconds = outcome.retryAfterSeconds;
            if (outcome.state == UpdateState::Ok)
                schedule.lastSuccess = end;
            Report(outcome, log);
            // The settings are read once, at start: without a station no
            // later update could do better. Ending lets a service manager
            // start the runner again, and so read the settings again.
            if (outcome.reason == FailureReason::NoStation)
                return ExitFailed;
            request.CarryFrom(outcome);
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return ExitData;
}

} // namespace Runner
