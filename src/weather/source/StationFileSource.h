#pragma once

#include "weather/source/ObservationDownload.h"
#include "weather/source/ObservationSource.h"

// The station's own file, chosen by its code (city/stationId): the newest
// of its hourly rows that has values.
class StationFileSource : public ObservationSource {
public:
    explicit StationFileSource(ObservationFetcher fetch = FetchObservationLines);

    SourceKind Kind() const override { return SourceKind::Station; }
    bool IsConfigured(const Settings& settings) const override;
    SourceResult Fetch(const SourceRequest& request) const override;

private:
    ObservationFetcher m_fetch;
};
