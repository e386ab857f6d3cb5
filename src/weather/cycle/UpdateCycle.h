#pragma once

#include "weather/state/LastSuccessStore.h"
#include "weather/cycle/UpdateRound.h"
#include "weather/cycle/UpdateSchedule.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class UpdateLog;

// The update cycle that the window and the headless runner share: which
// stations an update asks and when, what each station's last outcome
// carries into the next, and the wait after a failure (30 seconds, or the
// server's Retry-After). Display-free and thread-free: the caller runs
// the rounds (on a worker, or with Run on its own thread).
//
// An update is due when one station is: its last success is `frequency`
// minutes old (or it has none), and the retry delay has passed since the
// last update ended. When a station that last succeeded is due, every
// station is asked, so that they share their downloads; when only stations
// that failed are due, only they are asked again.
class UpdateCycle {
public:
    using Clock = UpdateSchedule::Clock;

    // `common` holds the settings of all stations and what every update
    // needs (server, languages, timeout); its carried values are unused.
    explicit UpdateCycle(UpdateRequest common = UpdateRequest());
    // Replaces what every update shares (its settings included, see
    // SetSettings).
    void SetCommon(const UpdateRequest& common);

    // New settings: the stations' past stays, a station no longer there
    // is forgotten.
    void SetSettings(const Settings& settings);
    const Settings& CurrentSettings() const { return m_common.settings; }
    const UpdateRequest& Common() const { return m_common; }

    // Where each round that Finish takes, and each saved success that
    // cannot be used, are logged; none (the default): nothing is logged.
    void LogTo(std::shared_ptr<UpdateLog> log) { m_log = std::move(log); }
    // The log set with LogTo, or nullptr.
    UpdateLog* Log() const { return m_log.get(); }

    // A station's last success from an earlier run (LastSuccessStore).
    void CarryLastSuccess(int station, const wxDateTime& time, const Observation& values);
    // Keeps each station's last success in a file of its own for the
    // settings store `storeIdentity` (station 1's is the store's own, as
    // before there were stations): carries what earlier runs saved, and
    // saves every success from now on. Returns a log line for each saved
    // file that could not be used, and logs it (see LogTo).
    std::vector<wxString> KeepSuccessesIn(
        const wxString& storeIdentity, const wxString& folder = LastSuccessStore::DefaultFolder());

    // Every station, as an update started by hand or at start asks them.
    std::vector<int> AllStations() const;
    // The stations a timer tick at `now` asks; empty when no update is due.
    // `busy`: an update runs (or the caller is checking), so none is due.
    std::vector<int> DueStations(Clock::time_point now, bool busy = false) const;

    // The request for one update of these stations.
    RoundRequest RequestFor(const std::vector<int>& stations) const;
    // Takes an update's outcomes, which ended at `end`, saves each success
    // (see KeepSuccessesIn) and logs the round (see LogTo).
    void Finish(const UpdateRound& round, Clock::time_point end);

    // The last outcome of each station so far (none before its first).
    const std::map<int, UpdateOutcome>& Latest() const { return m_latest; }
    const UpdateOutcome* Latest(int station) const;
    // The stations whose last update failed (kept values included).
    const std::set<int>& Failed() const { return m_failed; }
    // The timer's view of one station, as UpdateSchedule sees it.
    UpdateSchedule::State ScheduleState(int station, bool busy = false) const;

    // Runs updates until `stop` is set: the first at once, then whenever
    // one is due, polling every `poll`. Each round goes to `onRound`, which
    // returns false to end the cycle. A stop during a round cancels it; that
    // round is neither finished nor handed on. Runs on the calling thread.
    void Run(const std::atomic<bool>& stop, const std::function<bool(const UpdateRound&)>& onRound,
        std::chrono::milliseconds poll = std::chrono::milliseconds(100),
        const std::function<UpdateRound(const RoundRequest&, const std::atomic<bool>*)>& runRound
        = RunUpdateRound);

private:
    UpdateRequest m_common;
    std::map<int, UpdateOutcome> m_latest;
    std::map<int, Clock::time_point> m_lastSuccess; // end of each station's last success
    std::set<int> m_failed;
    std::optional<Clock::time_point> m_lastAttempt; // end of the last update
    long long m_retryAfterSeconds = 0; // the longest Retry-After of the last update
    std::set<int> m_outputsReplacing;
    wxString m_storeIdentity; // empty: successes are not saved
    wxString m_storeFolder;
    std::map<int, std::unique_ptr<LastSuccessStore>> m_stores;
    std::shared_ptr<UpdateLog> m_log;

    LastSuccessStore& StoreOf(int station);
};
