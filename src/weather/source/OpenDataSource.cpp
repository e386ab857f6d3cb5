#include "weather/source/OpenDataSource.h"

#include "weather/http/AddressForLog.h"
#include "weather/source/AgencyAddress.h"
#include "weather/http/ObservationRequest.h"
#include "weather/source/OpenDataParser.h"
#include "weather/state/SourceMemory.h"
#include "weather/UpdateOutcome.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

const int kUnauthorised = 401;
const int kNotFound = 404;
const int kTooManyRequests = 429;

std::time_t Now(const SourceRequest& request)
{
    return request.now ? request.now() : std::time(nullptr);
}

} // namespace

std::chrono::seconds RateLimitPause(long long retryAfterSeconds)
{
    const long long shortest = std::chrono::seconds(OpenDataSource::kRateLimitPause).count();
    const long long longest = OpenDataSource::kLongestPause.count();
    // Past a day the server's wish is taken for a mistake, as is a date in
    // the past (0 or less): the usual pause applies.
    if (retryAfterSeconds <= 0 || retryAfterSeconds > 24 * 3600)
        return std::chrono::seconds(shortest);
    return std::chrono::seconds(std::clamp(retryAfterSeconds, shortest, longest));
}

namespace {

// The answer to a rate limit: no request for a while, across runs too.
void Pause(const SourceRequest& request, const DownloadStatus& status)
{
    if (!request.memory)
        return;
    request.memory->PauseOpenDataUntil(
        Now(request) + static_cast<std::time_t>(RateLimitPause(status.retryAfterSeconds).count()));
}

// The reason for a failed request of either step; a 401 or 429 is named,
// and a 429 gives the pause it starts.
FailureReason RequestFailure(const SourceRequest& request, DownloadStatus& status)
{
    if (status.reason == FailureReason::HttpStatus && status.httpStatus == kUnauthorised)
        return FailureReason::KeyRejected;
    if (status.reason == FailureReason::HttpStatus && status.httpStatus == kTooManyRequests) {
        Pause(request, status);
        status.pauseSeconds = RateLimitPause(status.retryAfterSeconds).count();
        return FailureReason::RateLimited;
    }
    return status.reason;
}

// The envelope's own verdict when it gives no address.
FailureReason EnvelopeFailure(
    const SourceRequest& request, const OpenDataEnvelope& envelope, DownloadStatus& status)
{
    switch (envelope.outcome) {
    case EnvelopeOutcome::Ok:
        return FailureReason::None;
    case EnvelopeOutcome::EmptyBody:
    case EnvelopeOutcome::MissingData:
        return FailureReason::NoData;
    case EnvelopeOutcome::InvalidJson:
    case EnvelopeOutcome::NotAnEnvelope:
        return FailureReason::NotAgencyData;
    case EnvelopeOutcome::AgencyStatus:
        break;
    }
    // The API also answers HTTP 200 with its own status inside.
    if (envelope.status == kNotFound)
        return FailureReason::NoData;
    status.httpStatus = envelope.status;
    status.reason = FailureReason::HttpStatus;
    return RequestFailure(request, status);
}

FailureReason DataFailure(const OpenDataReading& reading)
{
    switch (reading.outcome) {
    case DataOutcome::Ok:
        return reading.TookValues() ? FailureReason::None : FailureReason::NoValues;
    case DataOutcome::EmptyBody:
    case DataOutcome::NoRecords:
        return FailureReason::NoData;
    case DataOutcome::InvalidJson:
    case DataOutcome::NotARecordList:
        break;
    }
    return FailureReason::NotAgencyData;
}

} // namespace

wxString ClockRegionOf(const Settings& settings)
{
    if (!settings.region.empty())
        return settings.region;
    return settings.stationId.StartsWith("C") || settings.stationId.StartsWith("c")
        ? wxString("coo")
        : wxString();
}

bool OpenDataSource::IsConfigured(const Settings& settings) const
{
    return !settings.openDataKey.empty() && !settings.stationId.empty();
}

SourceResult OpenDataSource::Fetch(const SourceRequest& request) const
{
    SourceResult result;
    DownloadStatus& status = result.status;
    const Settings& settings = request.settings;
    const auto fail = [&](FailureReason reason) {
        status.reason = reason;
        if (request.note) {
            request.note("opendata: " + FailureReasonToken(status.reason, status.httpStatus));
        }
        return result;
    };
    if (settings.stationId.empty())
        return fail(FailureReason::NoStation);
    if (settings.openDataKey.empty())
        return fail(FailureReason::NoApiKey);
    const std::time_t pausedUntil = request.memory ? request.memory->OpenDataPausedUntil() : 0;
    // A pause past the longest one this program takes was not its own (a
    // file of an older run, or edited): it is not honoured.
    const std::time_t now = Now(request);
    if (pausedUntil > now && pausedUntil <= now + OpenDataSource::kLongestPause.count()) {
        status.pauseSeconds = static_cast<long long>(pausedUntil - now);
        return fail(FailureReason::RateLimited);
    }

    ObservationRequest http;
    http.server = request.server;
    http.server.url = settings.openDataUrl;
    http.timeout = request.timeout;
    http.cancel = request.cancel;
    http.note = request.note;
    http.target = OpenDataStationPath(settings.stationId);
    http.trustedDomain = kAgencyDomain;
    http.headers = { "api_key: " + settings.openDataKey.utf8_string() };
    std::string body;
    if (!FetchObservationBody(http, body, &status))
        return fail(RequestFailure(request, status));
    const OpenDataEnvelope envelope = ParseOpenDataEnvelope(body);
    if (const FailureReason reason = EnvelopeFailure(request, envelope, status);
        reason != FailureReason::None)
        return fail(reason);

    // The data's address comes from the answer: only the agency's servers
    // (or the configured one) are asked, and never with the key.
    if (!IsAllowedAddress(
            envelope.dataUrl, settings.openDataUrl.utf8_string(), http.trustedDomain)) {
        if (request.note)
            request.note("opendata data address refused: "
                + wxString::FromUTF8(AddressForLog(envelope.dataUrl)));
        return fail(FailureReason::RedirectRefused);
    }
    http.target = envelope.dataUrl;
    http.headers.clear();
    const std::uint64_t envelopeBytes = status.bytesReceived;
    if (!FetchObservationBody(http, body, &status)) {
        status.bytesReceived += envelopeBytes;
        return fail(RequestFailure(request, status));
    }
    status.bytesReceived += envelopeBytes;
    const OpenDataReading reading
        = ParseOpenDataRecords(body, ClockRegionOf(settings), Now(request));
    NoteRefusedReadings(request, "opendata", reading.refused);
    if (const FailureReason reason = DataFailure(reading); reason != FailureReason::None)
        return fail(reason);

    result.observation = reading.observation;
    result.observation.observedAt = reading.time;
    result.observation.source = SourceToken(SourceKind::OpenData);
    return result;
}
