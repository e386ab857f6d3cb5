#pragma once

#include "weather/LineSplitter.h"
#include "weather/ServerConfig.h"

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
    wxString acceptLanguage; // empty: no Accept-Language header
    const std::atomic<bool>* cancel = nullptr; // set it to stop within about a second
};

// Sends the request and streams the body's lines to the sink, on the calling
// thread. Returns false when the request yields no body: a status outside 1xx
// to 3xx, no connection, a time-out or cancel before the status line, a
// certificate that does not verify. A time-out while the body is read just
// ends the body there (a cut last line is dropped). A sink that stops the
// reading still counts as success. LineSink: each body line as raw bytes,
// without its line end; returning false stops, the rest is not transferred.
bool FetchObservationLines(const ObservationRequest& request, const LineSink& sink);

// Path and query of the request, region code URL-encoded.
std::string ObservationPath(const wxString& regionCode);
