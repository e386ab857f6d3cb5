/*
 * Decides which stations to update and when, and carries what one round learns into the next. Run
 * picks the stations, RequestFor packs them with the latest outcomes, the caller's function
 * performs the round, and Finish stores its results, from which DueStations works out the next
 * one. Settings must be in place before KeepSuccessesIn, which loads saved values for the stations
 * they name. The members are used without a lock.
 */
#include "weather/cycle/UpdateCycle.h"

#include "weather/source/SourceChoice.h"
#include "weather/state/UpdateLog.h"
#include "weather/words/LogLines.h"

#include <algorithm>
#include <thread>
#include <utility>

UpdateCycle::UpdateCycle(UpdateRequest common)
    : m_common(std::move(common))
{
}

// Goes through SetSettings so that stations missing from the new settings are forgotten as well.
void UpdateCycle::SetCommon(const UpdateRequest& common)
{
    const Settings settings = common.settings;
    m_common = common;
    SetSettings(settings);
}

// Made on first use and kept; the reference holds until KeepSuccessesIn clears the stores.
LastSuccessStore& UpdateCycle::StoreOf(int station)
{
    std::unique_ptr<LastSuccessStore>& store = m_stores[station];
    if (!store)
        store = std::make_unique<LastSuccessStore>(
            LastSuccessStore::StationIdentity(m_storeIdentity, station), m_storeFolder);
    return *store;
}

std::vector<wxString> UpdateCycle::KeepSuccessesIn(
    const wxString& storeIdentity, const wxString& folder)
{
    m_storeIdentity = storeIdentity;
    m_storeFolder = folder;
    // The old stores are bound to the previous identity and folder, so they must go before StoreOf
    // is called again.
    m_stores.clear();
    std::vector<wxString> problems;
    for (const int number : AllStations()) {
        LastSuccessStore& store = StoreOf(number);
        const LastSuccessLoad saved = store.Load();
        if (!saved.problem.empty()) {
            problems.push_back(LastSuccessStore::ProblemLogLine(store.Path(), saved.problem));
            if (m_log)
                m_log->Append(problems.back());
        }
        if (saved.value)
            CarryLastSuccess(number, saved.value->time, saved.value->values);
    }
    return problems;
}

void UpdateCycle::SetSettings(const Settings& settings)
{
    m_common.settings = settings;
    const std::vector<int> numbers = settings.StationNumbers();
    const auto gone = [&numbers](int number) {
        return std::find(numbers.begin(), numbers.end(), number) == numbers.end();
    };
    // Without this, RequestFor would pass on outcomes of removed stations, and a number used again
    // later would inherit the old station's state.
    for (auto it = m_latest.begin(); it != m_latest.end();)
        it = gone(it->first) ? m_latest.erase(it) : std::next(it);
    for (auto it = m_lastSuccess.begin(); it != m_lastSuccess.end();)
        it = gone(it->first) ? m_lastSuccess.erase(it) : std::next(it);
    for (auto it = m_failed.begin(); it != m_failed.end();)
        it = gone(*it) ? m_failed.erase(it) : std::next(it);
}

// Replaces the station's latest outcome but leaves m_lastSuccess alone: a loaded success gives the
// next round values to fall back on and does not count as an update for the schedule.
void UpdateCycle::CarryLastSuccess(int station, const wxDateTime& time, const Observation& values)
{
    UpdateOutcome carried;
    carried.stationNumber = station;
    carried.lastSuccess = time;
    carried.lastGood = values;
    m_latest[station] = carried;
}

std::vector<int> UpdateCycle::AllStations() const
{
    return m_common.settings.StationNumbers();
}

const UpdateOutcome* UpdateCycle::Latest(int station) const
{
    const auto found = m_latest.find(station);
    return found == m_latest.end() ? nullptr : &found->second;
}

// Only lastSuccess is the station's own, and it stays unset until a round succeeds. The last
// attempt and the retry wait are shared by all stations.
UpdateSchedule::State UpdateCycle::ScheduleState(int station, bool busy) const
{
    UpdateSchedule::State state;
    state.updating = busy;
    state.lastAttempt = m_lastAttempt;
    const auto success = m_lastSuccess.find(station);
    if (success != m_lastSuccess.end())
        state.lastSuccess = success->second;
    state.retryAfterSeconds = m_retryAfterSeconds;
    return state;
}

std::vector<int> UpdateCycle::DueStations(Clock::time_point now, bool busy) const
{
    std::vector<int> asked;
    std::vector<int> due;
    bool dueAfterSuccess = false;
    for (const int number : AllStations()) {
        const Settings settings = m_common.settings.ForStation(number);
        if (!HasSomethingToAsk(settings))
            continue; // like the one station of old: nothing to ask, nothing due
        asked.push_back(number);
        if (!UpdateSchedule::IsDue(settings, ScheduleState(number, busy), now))
            continue;
        due.push_back(number);
        // A station that has not finished a round yet is not in m_failed either, so it counts here
        // like one that succeeded.
        if (m_failed.count(number) == 0)
            dueAfterSuccess = true;
    }
    if (due.empty())
        return due;
    // A regular update takes every station along, which keeps them in step; a retry asks only the
    // failed ones. With stations 1, 2 and 3, a due retry of 2 gives {2}, but if 1 is due after a
    // success the answer is {1, 2, 3}.
    return dueAfterSuccess ? asked : due;
}

RoundRequest UpdateCycle::RequestFor(const std::vector<int>& stations) const
{
    RoundRequest request;
    request.common = m_common;
    request.stations = stations;
    request.previous = m_latest;
    request.outputsReplacing = m_outputsReplacing;
    return request;
}

void UpdateCycle::Finish(const UpdateRound& round, Clock::time_point end)
{
    m_lastAttempt = end;
    // Reset first, so a wait from an earlier round does not linger. The longest of this round
    // wins: 30 and 120 seconds give 120.
    m_retryAfterSeconds = 0;
    for (const UpdateOutcome& outcome : round.stations) {
        m_latest[outcome.stationNumber] = outcome;
        m_retryAfterSeconds = std::max(m_retryAfterSeconds, outcome.retryAfterSeconds);
        if (outcome.state == UpdateState::Ok) {
            m_lastSuccess[outcome.stationNumber] = end;
            if (!m_storeIdentity.empty())
                StoreOf(outcome.stationNumber).Save({ outcome.lastSuccess, outcome.lastGood });
            m_failed.erase(outcome.stationNumber);
        } else {
            m_failed.insert(outcome.stationNumber);
        }
    }
    // A round without outputs says nothing about replaced characters, so the earlier numbers stay
    // for the next request.
    if (!round.outputs.empty()) {
        m_outputsReplacing.clear();
        for (const OutputOutcome& output : round.outputs) {
            if (output.replacedCharacters)
                m_outputsReplacing.insert(output.number);
        }
    }
    if (m_log)
        m_log->Append(RoundLogLines(round));
}

void UpdateCycle::Run(const std::atomic<bool>& stop,
    const std::function<bool(const UpdateRound&)>& onRound, std::chrono::milliseconds poll,
    const std::function<UpdateRound(const RoundRequest&, const std::atomic<bool>*)>& runRound)
{
    bool first = true; // like the window, the first update runs at start
    while (!stop.load()) {
        // The first round takes all stations without asking the schedule.
        const std::vector<int> stations = first ? AllStations() : DueStations(Clock::now());
        first = false;
        if (!stations.empty()) {
            const UpdateRound round = runRound(RequestFor(stations), &stop);
            if (stop.load())
                break; // a cut-short update leaves the files as they were
            // The end time is taken after the round, so the schedule counts from its finish, not
            // its start.
            Finish(round, Clock::now());
            if (!onRound(round))
                return;
        }
        // Stop is not looked at during the sleep, so ending can take up to one poll longer.
        std::this_thread::sleep_for(poll);
    }
}
