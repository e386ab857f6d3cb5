#pragma once

#include "weather/cycle/UpdateCycle.h"
#include "weather/UpdateOutcome.h"
#include "weather/cycle/UpdateTask.h"

#include <atomic>

struct ServerConfig;
class UpdateLog;
struct OutputTemplate;

// The headless runner's two ways of working, over the same update cycle as
// the window (UpdateCycle) and the same log lines.
namespace Runner {

// Exit statuses of the runner.
enum ExitStatus {
    ExitData = 0, // the station's values arrived (and were exported)
    ExitFailed = 1, // failed download, no data, or stopped
    ExitUsage = 2, // command line mistake
    ExitExport = 3, // the export file was not written
    ExitAlreadyRunning = 4, // another copy runs on the same settings
};

// What --once exits with for an update of every station. An export file or
// an output file failing outranks the downloads: the playout's file is then
// stale whatever the download did. Otherwise any station without values
// makes it ExitFailed.
int OnceExitStatus(const UpdateRound& round);

// One update of every station: prints one line per station on standard
// output, each naming its station (the exports' and the outputs' trouble on
// standard error), the cycle logs it, returns the exit status. With `print`, the template filled
// with the update's values is printed instead of the lines (UTF-8, LF line
// ends, ending with one).
int RunOnce(
    UpdateCycle& cycle, const std::atomic<bool>& stop, const OutputTemplate* print = nullptr);

// Updates now and then on the window's timer rule until stop is set; each
// outcome's log lines go to standard output (the cycle logs them). A stop during an
// update cancels it; the export files are left as they were. Returns
// ExitData when stopped, ExitFailed at once when the settings name no
// station at all.
int Watch(UpdateCycle& cycle, const std::atomic<bool>& stop);

// --regions: one line per region of the catalogue, its code and its name
// separated by a tab. ExitFailed when the catalogue is missing or empty.
int ListRegions(const wxString& cataloguePath);

// --stations: downloads the region's station list and prints one name a
// line, as city/station takes it; the reason on standard error when the
// list is empty or may be incomplete (then ExitFailed).
int ListStations(const ServerConfig& server, const wxString& region, const std::atomic<bool>& stop);

// --municipalities: the towns of the list that match the text
// (FindMunicipalities), one a line, the code and the name separated by a
// tab. ExitFailed, with the reason on standard error, when the list is
// missing or nothing matches.
int ListMunicipalities(const wxString& listPath, const wxString& text);

// --warnings: the agency's warnings that count for every station with a
// municipality, one a line: the station's number, the level's word and the
// warning in the interface's language, separated by tabs; a station whose
// warnings could not be checked gets one "unknown" line. Nothing is
// exported. ExitFailed when any station's are unknown, or no station has a
// municipality (then nothing was checked); ExitData otherwise, with or
// without warnings.
int ListWarnings(const UpdateRequest& common, const std::atomic<bool>& stop);

} // namespace Runner
