#pragma once

#include "weather/source/ObservationDownload.h"
#include "weather/source/ObservationSource.h"

#include <functional>

// The region's file of all its stations, read up to the chosen station's
// row. It has two addresses: the plain one, and a named one where the
// catalogue gives the region's address name. When one answers an error
// status or something that is not the agency's file, the other is tried;
// the one that worked is remembered and tried first from then on.
class RegionFileSource : public ObservationSource {
public:
    explicit RegionFileSource(ObservationFetcher fetch = FetchObservationLines);

    SourceKind Kind() const override { return SourceKind::Region; }
    bool IsConfigured(const Settings& settings) const override;
    SourceResult Fetch(const SourceRequest& request) const override;

private:
    ObservationFetcher m_fetch;
};

// Reads one address of the region file: fetches the request and fills the
// status with the download's and the reading's verdict.
using RegionFileReader = std::function<void(const ObservationRequest&, DownloadStatus&)>;

// Asks the region file of request.settings.region at its addresses in turn,
// as RegionFileSource does, each read by `read`, and gives the last status.
// The address that worked is remembered in request.memory.
DownloadStatus FetchRegionFile(const SourceRequest& request, const RegionFileReader& read);

// Whether a failure of one address of the region file is worth trying the
// other one for: the server is there, but this address is not the file.
bool TriesTheOtherAddress(FailureReason reason);
