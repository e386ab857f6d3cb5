#pragma once

#include "weather/source/ObservationDownload.h"
#include "weather/source/ObservationSource.h"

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

// Whether a failure of one address of the region file is worth trying the
// other one for: the server is there, but this address is not the file.
bool TriesTheOtherAddress(FailureReason reason);
