#pragma once

#include "weather/source/ObservationDownload.h"
#include "weather/source/ObservationSource.h"

#include <memory>
#include <vector>

using SourceList = std::vector<std::unique_ptr<ObservationSource>>;

// The sources an update tries, in turn, by city/source: "region",
// "station" or "opendata" gives that one alone; anything else (empty by
// default) gives the region file, then the station's own file, then
// OpenData.
SourceList SourcesFor(const Settings& settings);
// The same, the region file read through `regionFetch` (one download shared
// by the stations of an update).
SourceList SourcesFor(const Settings& settings, const ObservationFetcher& regionFetch);

// Whether the settings let an update ask anything at all: without, it ends
// at once with NoStation (or NoApiKey) and automatic updates wait.
bool HasSomethingToAsk(const Settings& settings);

// Asks the sources in turn. In automatic order a source whose settings are
// missing is passed over, and the next is asked when one fails in any way
// but a cancel; with one source chosen, that one is asked and says what is
// missing. The result is the first success, else the last failure (NoStation
// when nothing could be asked). The OpenData key is blanked out of every
// note.
SourceResult FetchFromSources(const SourceRequest& request, const SourceList& sources);
SourceResult FetchFromSources(const SourceRequest& request);
