/*
 * Decides whether an update may start now, by ruling out the blocked states first, then the retry
 * wait, and last comparing the age of the last success with the frequency.
 */
#include "weather/cycle/UpdateSchedule.h"

#include "weather/source/SourceChoice.h"

#include <algorithm>

namespace UpdateSchedule {

namespace {
// Whole seconds, truncated toward zero, as the status of a span.
long long WholeSeconds(Clock::duration span)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count() / 1000;
}
} // namespace

std::chrono::seconds RetryDelayAfter(long long retryAfterSeconds)
{
    // Zero or less means the server named no wait; otherwise 5 becomes 30 and 7200 becomes 3600.
    if (retryAfterSeconds <= 0)
        return RetryDelay;
    return std::chrono::seconds(
        std::clamp<long long>(retryAfterSeconds, RetryDelay.count(), LongestRetryDelay.count()));
}

bool IsDue(const Settings& settings, const State& state, Clock::time_point now)
{
    if (state.updating || state.checking || !settings.autoUpdate)
        return false;
    if (!HasSomethingToAsk(settings))
        return false;
    if (state.lastAttempt
        && WholeSeconds(now - *state.lastAttempt)
            < RetryDelayAfter(state.retryAfterSeconds).count())
        return false;
    if (!state.lastSuccess)
        return true;
    // Both divisions round down: with a frequency of 10, 599.9 seconds give 9 minutes, not yet
    // due.
    const long long minutes = WholeSeconds(now - *state.lastSuccess) / 60;
    return minutes >= settings.frequency;
}

} // namespace UpdateSchedule
