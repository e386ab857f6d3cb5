#pragma once

#include "weather/Warning.h"
#include "weather/warnings/CapReader.h"

#include <ctime>
#include <optional>
#include <vector>

// One warning item of a province's feed, with its CAP message when it
// could be read.
struct FeedWarning {
    wxString name; // AFAZ611402ATTA3119
    wxString nameZone; // the 6 digits of the name
    WarningLevel titleLevel = WarningLevel::Unknown; // from the item's title
    std::optional<CapMessage> message; // none: the CAP file could not be read
};

// The warnings of a province that count for a station at `now`: those of
// the province (`province`, 2 digits), or of `zone` alone when it is set.
// A message counts when its status is Actual, its level is above Minor, it
// is not withdrawn and has not expired (in force now or announced for
// later). A warning whose CAP file could not be read counts by its feed
// item: its level is the title's, or Unknown. The level is the highest
// counted, Unknown when any counted one's is: never None for an unknown.
// `zonesSeen` gets every zone the readable messages name.
void CountWarnings(const std::vector<FeedWarning>& warnings, const wxString& province,
    const wxString& zone, std::time_t now, StationWarnings& station);
