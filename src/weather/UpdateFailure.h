#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

// Why an update brought no usable values. The window's status line, the
// runner's output, the log file and the optional status lines of the export
// file all name the same reason.
enum class FailureReason {
    None, // the station's row arrived with usable values
    NoStation, // no region or station chosen: nothing was requested
    HostNotFound, // the server's name could not be resolved
    ConnectionFailed, // no connection (refused, unreachable, reset), or cut mid-line
    TlsFailed, // the certificate or the TLS handshake did not verify
    TimedOut, // a wait, or the whole request, took too long
    HttpStatus, // the server answered with an error status (see httpStatus)
    NotAgencyData, // the body is not the agency's CSV (a maintenance page, say)
    StationMissing, // the CSV arrived whole but has no row for the station
    NoValues, // the station's row arrived but holds no usable values
    Cancelled, // stopped on request (closing, or new settings)
    Stale, // values arrived, but older than the user's export/maxAge
    CaFileUnreadable, // the configured CA bundle (server/caFile) is missing or unreadable
    TlsNotAnswered, // an https address whose port speaks plain HTTP: no handshake
    CompressedBody, // the body came compressed although no compression was asked for
    RedirectRefused, // a redirect to another server, to plain HTTP, or too many
    KeyRejected, // OpenData refused the API key (HTTP 401)
    RateLimited, // OpenData's request limit (HTTP 429), or still waiting after one
    NoData, // OpenData has no data for the station (estado 404, empty body)
    NoApiKey, // OpenData chosen without an API key
    ProxyFailed, // the proxy could not be reached, or refused to pass the request on
                 // (httpStatus 407: it wants a password)
    BodyTooLarge, // the answer was longer than anything the agency sends: not read
};

// What one download and parse did, beside the observation it filled.
struct DownloadStatus {
    FailureReason reason = FailureReason::None;
    int httpStatus = 0; // the status line's code, 0 when none arrived
    std::uint64_t bytesReceived = 0; // body bytes read
    long long retryAfterSeconds = 0; // the server's Retry-After on a 429 or 503; 0 when none
    // RateLimited: seconds before OpenData is asked again; 0 when unknown.
    long long pauseSeconds = 0;
    // ProxyFailed: where the proxy came from (ProxyRoute::origin).
    std::string proxyOrigin;
};

// The reason in a few words, translated, after "The station list could not
// be downloaded: "; "HTTP 503" for an error status. Empty for None. The
// update's own status line says more (see FailureText).
wxString FailureReasonText(FailureReason reason, int httpStatus);
