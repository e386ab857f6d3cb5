#pragma once

#include "weather/export/ExportWriter.h"
#include "weather/Forecast.h"
#include "weather/Observation.h"
#include "weather/export/OutputOutcome.h"
#include "weather/UpdateFailure.h"
#include "weather/Warning.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// How one update ended, as the playout, the user and the log see it.
enum class UpdateState {
    Ok, // new values arrived and were exported
    Kept, // the download failed but the last good values are recent enough
          // to stay: the window keeps its page, the export keeps its values
    Failed, // the download failed and the "N/A" values were exported
};

// Everything one update did, with no display in it: the window, the tray and
// the headless runner all read the same record. Its strings are the update's
// own copies.
struct UpdateOutcome {
    UpdateState state = UpdateState::Failed;
    FailureReason reason = FailureReason::None;
    int httpStatus = 0;
    std::uint64_t bytesReceived = 0;
    std::chrono::milliseconds duration { 0 };
    wxString page; // the filled report; empty when Kept (keep the shown page)
                   // and when no template could be read
    Observation observation; // what this download gave
    Observation lastGood; // the values of the last success (this one when Ok)
    ExportOutcome exportOutcome; // Disabled with the path set when Kept left the file alone
    std::vector<OutputOutcome> outputs; // one per configured output, written after the export file
    wxDateTime finished; // local time at the end of the update
    wxDateTime lastSuccess; // local time of the last success, invalid when none
    wxString observationHour; // the agency's "Fecha y hora:" time of the values the
                              // export now holds (lastGood when Kept), or empty
    // Whole minutes from the observation hour of the values the export now
    // holds to the end of the update; none when unknown.
    std::optional<long> observationAge;
    // The observation hour of what this update fetched, stale values
    // included: absolute, and as "13:00" on the region's official clock.
    // 0 and empty when unknown.
    std::time_t observedAt = 0;
    wxString dataHour;
    wxString dataDate; // the same hour's date, "15/12/2026"; empty when unknown
    long ageLimit = 0; // Stale: the limit passed (export/maxAge), minutes
    wxString source; // the source of the values the export now holds, or empty
    long long retryAfterSeconds = 0; // the server's Retry-After on a 429 or 503
    long long pauseSeconds = 0; // RateLimited: how long OpenData is not asked; 0 when unknown
    std::string proxyOrigin; // ProxyFailed: "server/proxy", http_proxy, ...; empty when unknown
    std::vector<wxString> notes; // addresses tried and redirects, for the log
    wxString station; // the station asked for (its name, else its code)
    int stationNumber = 1; // 1 for city/*, N for [stationN]
    // Today's and tomorrow's forecast of the station's municipality; it
    // never changes the state, the export or the exit status.
    StationForecast forecast;
    // The agency's warnings that count for the station, asked after the
    // forecast; like it, they never change the state, the export or the
    // exit status.
    StationWarnings warnings;

    // New values arrived: the next automatic update is due after the
    // frequency, not after the retry delay.
    bool Succeeded() const { return state == UpdateState::Ok; }
    // The values the export now holds: the last good ones when kept, else
    // what this update gave.
    const Observation& Exported() const
    {
        return state == UpdateState::Kept ? lastGood : observation;
    }
};

// Whole minutes from an observation hour to a moment, rounded down; none
// when the hour is unknown (0). Negative when the hour lies after it.
std::optional<long> MinutesSince(std::time_t observedAt, const wxDateTime& moment);

// Values whose observation is older than the user's limit (export/maxAge,
// minutes; 0 = none) are never aired as current: not fetched, not kept.
// An unknown age is judged by nothing else.
bool IsPastMaxAge(std::optional<long> ageMinutes, int maxAge);

// Stable, untranslated names for machines: the export file's status= and
// reason= lines and the log file.
wxString UpdateStateToken(UpdateState state); // "ok", "kept", "failed"
wxString FailureReasonToken(FailureReason reason, int httpStatus); // "timed-out", "http-503", ...

// How one update of several stations ended.
struct UpdateRound {
    std::vector<UpdateOutcome> stations; // one per station asked, in the request's order
    // Written once after the stations' export files, with every station's
    // values; none when the round was cancelled.
    std::vector<OutputOutcome> outputs;

    // The outcome of station `number` in this round, or nullptr.
    const UpdateOutcome* Station(int number) const;
};
