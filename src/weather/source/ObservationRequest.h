#pragma once

#include "weather/source/LineSplitter.h"
#include "weather/source/ServerConfig.h"
#include "weather/UpdateFailure.h"

#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <string>

// The agency's observation CSV request for one region.
struct ObservationRequest {
    ServerConfig server;
    wxString regionCode;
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

// Sends the request and streams the body's lines to the sink, on the calling
// thread. LineSink: each body line as raw bytes, without its line end;
// returning false stops, the rest is not transferred.
//
// Returns true when the whole body of a 2xx answer arrived, or the sink
// stopped the reading; status->reason is then None. Otherwise returns false
// with the reason: HostNotFound, ConnectionFailed, TlsFailed, TimedOut (a
// wait or the deadline), HttpStatus (any status outside 2xx, redirects
// included: they are not followed) or Cancelled. Lines delivered before a
// failure were whole lines; a last line without its line end is never
// delivered, and a body that ends in one counts as cut (ConnectionFailed),
// because the agency ends every line with CR LF; a body of that one line
// only is NotAgencyData.
bool FetchObservationLines(
    const ObservationRequest& request, const LineSink& sink, DownloadStatus* status = nullptr);

// The reason a libcurl result code stands for: None for CURLE_OK,
// HostNotFound, TlsFailed, TimedOut, Cancelled (aborted by the progress
// callback) or, for every other failure, ConnectionFailed.
FailureReason FailureOfTransferCode(int curlCode);

// Path and query of the request, region code URL-encoded.
std::string ObservationPath(const wxString& regionCode);
