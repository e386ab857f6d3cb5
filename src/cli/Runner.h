#pragma once

#include "weather/UpdateOutcome.h"
#include "weather/UpdateTask.h"

#include <atomic>

class LastSuccessStore;
struct ServerConfig;
class UpdateLog;
struct OutputTemplate;

// The headless runner's two ways of working, over the same update as the
// window (RunUpdate) and the same log lines.
namespace Runner {

// Exit statuses of the runner.
enum ExitStatus {
    ExitData = 0,           // the station's values arrived (and were exported)
    ExitFailed = 1,         // failed download, no data, or stopped
    ExitUsage = 2,          // command line mistake
    ExitExport = 3,         // the export file was not written
    ExitAlreadyRunning = 4, // another copy runs on the same settings
};

// What --once exits with for an outcome. The export file or an output file
// failing outranks the download: the playout's file is then stale whatever
// the download did.
int OnceExitStatus(const UpdateOutcome& outcome);

// One update: prints one line on standard output (the export's and the
// outputs' trouble on standard error), appends to the log, returns the exit
// status. With `lastSuccess`, each success is saved there for the next run.
// With `print`, the template filled with the update's values is printed
// instead of the line (UTF-8, LF line ends, ending with one).
int RunOnce(const UpdateRequest& request, UpdateLog& log, const std::atomic<bool>& stop,
    const LastSuccessStore* lastSuccess = nullptr, const OutputTemplate* print = nullptr);

// Updates now and then on the window's timer rule until stop is set; each
// outcome's log lines go to standard output and to the log. A stop during an
// update cancels it; the export file is left as it was. Returns ExitData
// when stopped, ExitFailed at once when the settings name no station.
int Watch(UpdateRequest request, UpdateLog& log, const std::atomic<bool>& stop,
    const LastSuccessStore* lastSuccess = nullptr);

// Starts the request from the last success saved by an earlier run (any
// program on the same store); a saved file that cannot be used is logged.
void CarryFromSaved(UpdateRequest& request, const LastSuccessStore& lastSuccess, UpdateLog& log);

// --regions: one line per region of the catalogue, its code and its name
// separated by a tab. ExitFailed when the catalogue is missing or empty.
int ListRegions(const wxString& cataloguePath);

// --stations: downloads the region's station list and prints one name a
// line, as city/station takes it; the reason on standard error when the
// list is empty or may be incomplete (then ExitFailed).
int ListStations(const ServerConfig& server, const wxString& region, const std::atomic<bool>& stop);

} // namespace Runner
