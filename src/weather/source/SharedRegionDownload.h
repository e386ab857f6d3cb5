#pragma once

#include "weather/source/ObservationDownload.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// One download of each region file address per update, however many
// stations read it: the first station's fetch keeps every line of the body
// with its status, and the others read their rows from that copy. Used on
// one thread, for one update of all stations.
class SharedRegionDownload {
public:
    explicit SharedRegionDownload(ObservationFetcher fetch = FetchObservationLines);

    // A fetcher for RegionFileSource that goes through this one's copies.
    ObservationFetcher Fetcher();

private:
    struct Body {
        std::vector<std::string> lines;
        DownloadStatus status;
    };
    bool Fetch(const ObservationRequest& request, const LineSink& sink, DownloadStatus* status);

    ObservationFetcher m_fetch;
    std::map<std::string, Body> m_bodies; // by server and address
};
