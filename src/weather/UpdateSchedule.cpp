/*
 * Decides whether an automatic update should start now. The retry delay counts from the last
 * attempt, successful or not; the frequency counts from the last success.
 */
#include "weather/UpdateSchedule.h"

namespace UpdateSchedule {

namespace {
// Whole seconds, truncated toward zero, as the status of a span.
long long WholeSeconds(Clock::duration span)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count() / 1000;
}
} // namespace

bool IsDue(const Settings& settings, const State& state, Clock::time_point now)
{
    if (state.updating || state.checking || !settings.autoUpdate)
        return false;
    if (settings.region.empty() || settings.station.empty())
        return false;
    if (state.lastAttempt && WholeSeconds(now - *state.lastAttempt) < RetryDelay.count())
        return false;
    if (!state.lastSuccess)
        return true;
    const long long minutes = WholeSeconds(now - *state.lastSuccess) / 60;
    // Partial minutes are dropped: at frequency 30, 29 min 59 s is not yet due.
    return minutes >= settings.frequency;
}

} // namespace UpdateSchedule
