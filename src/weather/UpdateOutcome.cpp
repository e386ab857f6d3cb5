/*
 * Holds the small rules shared by whoever judges or reports an update: the age of an observation,
 * the test against an age limit, the fixed words for states and reasons, and the lookup of one
 * station in a round. The functions keep no state. An unknown age travels as an empty optional
 * from MinutesSince into IsPastMaxAge, which does not count it as too old.
 */
#include "weather/UpdateOutcome.h"

#include <cmath>

std::optional<long> MinutesSince(std::time_t observedAt, const wxDateTime& moment)
{
    if (observedAt == 0 || !moment.IsValid())
        return std::nullopt;
    // wxDateTime counts milliseconds since the epoch and time_t seconds, so the first is scaled
    // down.
    const double seconds = static_cast<double>(moment.GetValue().GetValue()) / 1000.0
        - static_cast<double>(observedAt);
    // The cast alone would truncate toward zero: -30 seconds must give -1, not 0.
    return static_cast<long>(std::floor(seconds / 60.0));
}

bool IsPastMaxAge(std::optional<long> ageMinutes, int maxAge)
{
    // The limit itself still passes: with maxAge 90, an age of 90 gives false and 91 gives true.
    return maxAge > 0 && ageMinutes && *ageMinutes > maxAge;
}

wxString UpdateStateToken(UpdateState state)
{
    switch (state) {
    case UpdateState::Ok:
        return "ok";
    case UpdateState::Kept:
        return "kept";
    case UpdateState::Failed:
        break;
    }
    return "failed";
}

wxString FailureReasonToken(FailureReason reason, int httpStatus)
{
    switch (reason) {
    case FailureReason::None:
        return wxString();
    case FailureReason::NoStation:
        return "no-station";
    case FailureReason::HostNotFound:
        return "host-not-found";
    case FailureReason::ConnectionFailed:
        return "connection-failed";
    case FailureReason::TlsFailed:
        return "tls-failed";
    case FailureReason::TimedOut:
        return "timed-out";
    case FailureReason::HttpStatus:
        return wxString::Format("http-%d", httpStatus);
    case FailureReason::NotAgencyData:
        return "not-agency-data";
    case FailureReason::StationMissing:
        return "station-missing";
    case FailureReason::NoValues:
        return "no-values";
    case FailureReason::Cancelled:
        return "cancelled";
    case FailureReason::Stale:
        return "stale";
    case FailureReason::CaFileUnreadable:
        return "ca-file-unreadable";
    case FailureReason::TlsNotAnswered:
        return "tls-not-answered";
    case FailureReason::CompressedBody:
        return "compressed-body";
    case FailureReason::RedirectRefused:
        return "redirect-refused";
    case FailureReason::KeyRejected:
        return "key-rejected";
    case FailureReason::RateLimited:
        return "rate-limited";
    case FailureReason::NoData:
        return "no-data";
    case FailureReason::NoApiKey:
        return "no-api-key";
    case FailureReason::ProxyFailed:
        return "proxy-failed";
    case FailureReason::BodyTooLarge:
        return "body-too-large";
    }
    return "unknown";
}

const UpdateOutcome* UpdateRound::Station(int number) const
{
    // Matches the stored number, not the position in the vector. The pointer refers into stations,
    // so it is valid only while that vector is unchanged.
    for (const UpdateOutcome& outcome : stations) {
        if (outcome.stationNumber == number)
            return &outcome;
    }
    return nullptr;
}
