/*
 * Keeps each downloaded body in m_bodies and replays its lines to every caller that asks for the
 * same server and target.
 */
#include "weather/source/SharedRegionDownload.h"

#include <utility>

SharedRegionDownload::SharedRegionDownload(ObservationFetcher fetch)
    : m_fetch(std::move(fetch))
{
}

ObservationFetcher SharedRegionDownload::Fetcher()
{
    // The fetcher holds a bare pointer to this object, which must outlive it and stay where it is.
    return [this](const ObservationRequest& request, const LineSink& sink, DownloadStatus* status) {
        return Fetch(request, sink, status);
    };
}

bool SharedRegionDownload::Fetch(
    const ObservationRequest& request, const LineSink& sink, DownloadStatus* status)
{
    const std::string key = request.server.url.utf8_string() + "\n" + request.target;
    auto found = m_bodies.find(key);
    if (found == m_bodies.end()) {
        // The whole body, not only up to the first station's row: the
        // others may come after it.
        Body body;
        m_fetch(
            request,
            [&body](const std::string& line) {
                body.lines.push_back(line);
                return true;
            },
            &body.status);
        // A failed download is stored as well, so later stations get the same failure without
        // asking again.
        found = m_bodies.emplace(key, std::move(body)).first;
    }
    const Body& body = found->second;
    for (const std::string& line : body.lines) {
        // Ends this caller's replay only; the stored lines stay whole.
        if (!sink(line))
            break;
    }
    if (status)
        *status = body.status;
    return body.status.reason == FailureReason::None;
}
