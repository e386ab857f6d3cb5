#pragma once

#include "app/Settings.h"

#include <chrono>
#include <optional>

// When the main window's one-second timer starts an automatic update.
// Spans are measured on a monotonic clock, so setting the wall clock back
// (or the end of daylight saving time) never stalls the updates.
namespace UpdateSchedule {
using Clock = std::chrono::steady_clock;

inline constexpr std::chrono::seconds RetryDelay { 30 };
// A server's Retry-After is honoured within these bounds.
inline constexpr std::chrono::seconds LongestRetryDelay { 3600 };

struct State {
    bool updating = false;
    bool checking = false;
    std::optional<Clock::time_point> lastAttempt; // end of the last update
    std::optional<Clock::time_point> lastSuccess; // end of the last update that found the station
    long long retryAfterSeconds = 0; // the last update's Retry-After (429, 503); 0 when none
};

// The wait after an update before the next may start: 30 seconds, or the
// server's Retry-After held to 30 seconds to one hour.
std::chrono::seconds RetryDelayAfter(long long retryAfterSeconds);

// True when a timer tick at `now` should start an update: automatic updates
// on, a source with what it needs (see HasSomethingToAsk), nothing running,
// the retry delay in whole seconds since the last update ended, and
// `frequency` whole minutes since the last success (or none yet).
bool IsDue(const Settings& settings, const State& state, Clock::time_point now);
} // namespace UpdateSchedule
