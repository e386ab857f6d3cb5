#pragma once

#include "weather/http/LineSplitter.h"
#include "weather/http/ServerConfig.h"
#include "weather/UpdateFailure.h"

#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One GET from the agency's server. What to fetch and whom to trust beyond
// the server are the source's to say: this layer knows no agency.
struct ObservationRequest {
    ServerConfig server;
    // Path and query after the server's address, or a whole http(s) address
    // (OpenData's data).
    std::string target;
    // Redirects may also lead to this domain and its subdomains (the
    // agency's own, where its servers send each other); empty: only to the
    // server's host.
    std::string trustedDomain;
    // More header lines, "Name: value" (OpenData's key). Cut at the first
    // control character; never written to a note.
    std::vector<std::string> headers;
    // Told one line for every redirect followed or refused.
    std::function<void(const wxString&)> note;
    // Told each header line of every answer, redirects and interim answers
    // included (each starts with its "HTTP/" status line), without its line
    // end: what a caller needs of the headers (Cache-Control, Last-Modified).
    std::function<void(const std::string&)> header;
    // Longest wait for the connection, the first byte and every later byte.
    std::chrono::milliseconds timeout { std::chrono::seconds(60) };
    // Longest time for the whole request, however steadily bytes trickle in.
    // Zero: twice the time-out.
    std::chrono::milliseconds deadline { 0 };
    wxString acceptLanguage; // empty: no Accept-Language header
    const std::atomic<bool>* cancel = nullptr; // set it to stop within about a second
};

// The deadline that applies: the request's own, or twice its time-out.
std::chrono::milliseconds EffectiveDeadline(const ObservationRequest& request);

// Gets the body's bytes as they arrive; returning false stops, the rest is
// not transferred.
using ByteSink = std::function<bool(const char* data, std::size_t size)>;

// Sends the request and streams the body to the sink, on the calling thread.
// Up to five redirects (301, 302, 303, 307, 308) are followed, each only to
// the configured server's host or a host of request.trustedDomain, never
// from https to plain http; each is told to request.note.
//
// Returns true when the whole body of a 2xx answer arrived, or the sink
// stopped the reading; status->reason is then None. Otherwise returns false
// with the reason: HostNotFound, ConnectionFailed, TlsFailed, TlsNotAnswered,
// CaFileUnreadable, TimedOut (a wait or the deadline), HttpStatus (a status
// outside 2xx after the redirects), RedirectRefused, CompressedBody or
// Cancelled. On a 429 or 503 status->retryAfterSeconds holds the server's
// Retry-After.
bool FetchObservationBytes(
    const ObservationRequest& request, const ByteSink& sink, DownloadStatus* status = nullptr);

// The same, the body cut into lines. LineSink: each body line as raw bytes,
// without its line end. Lines delivered before a failure were whole lines; a
// last line without its line end is never delivered, and a body that ends in
// one counts as cut (ConnectionFailed), because the agency ends every line
// with CR LF; a body of that one line only is NotAgencyData.
bool FetchObservationLines(
    const ObservationRequest& request, const LineSink& sink, DownloadStatus* status = nullptr);

// The whole body, at most maxBytes (more counts as ConnectionFailed).
bool FetchObservationBody(const ObservationRequest& request, std::string& body,
    DownloadStatus* status = nullptr, std::size_t maxBytes = 16 * 1024 * 1024);

// Whether a redirect or a data address may be followed from the configured
// server: http or https, to the server's own host or to the trusted domain
// and its subdomains (none when empty), and never from https to http.
bool IsAllowedAddress(
    const std::string& url, const std::string& serverUrl, const std::string& trustedDomain);

// The reason a libcurl result code stands for: None for CURLE_OK,
// HostNotFound, TlsFailed, TimedOut, Cancelled (aborted by the progress
// callback) or, for every other failure, ConnectionFailed.
FailureReason FailureOfTransferCode(int curlCode);
