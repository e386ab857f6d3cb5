/*
 * Turns a province's feed items into the warnings that count for one station. An item is judged by
 * its CAP message when it has one, otherwise by its name and title; both ways end in
 * station.counted, which is then sorted and gives station.level. The station's lists are cleared
 * first, so the same object can be filled again.
 */
#include "weather/warnings/WarningCount.h"

#include <algorithm>

namespace {

// The province is the third and fourth digit of a zone: 611402 gives 14. A zone too short to hold
// them belongs to no province.
bool InProvince(const wxString& zone, const wxString& province)
{
    return zone.length() >= 4 && zone.Mid(2, 2) == province;
}

Warning FromMessage(const FeedWarning& item, const CapMessage& message)
{
    Warning warning;
    warning.level = message.Level();
    warning.name = item.name;
    warning.phenomenonCode = message.phenomenonCode;
    warning.phenomenon = message.phenomenon;
    warning.zone = message.zone;
    warning.zoneName = message.zoneName;
    warning.headline = message.headline;
    warning.onset = message.onset;
    warning.expires = message.expires;
    return warning;
}

} // namespace

void CountWarnings(const std::vector<FeedWarning>& warnings, const wxString& province,
    const wxString& zone, std::time_t now, StationWarnings& station)
{
    station.counted.clear();
    station.zonesSeen.clear();
    for (const FeedWarning& item : warnings) {
        if (item.message) {
            const CapMessage& message = *item.message;
            const wxString seen = message.zone + " " + message.zoneName;
            // Noted before the tests below, so a zone is offered even when its message is expired,
            // withdrawn or outside the station's own zone.
            if (IsWarningZone(message.zone)
                && std::find(station.zonesSeen.begin(), station.zonesSeen.end(), seen)
                    == station.zonesSeen.end())
                station.zonesSeen.push_back(seen);
            if (message.status != "Actual" || message.Level() == WarningLevel::None
                || message.Withdrawn() || message.expires <= now)
                continue;
            if (zone.empty() ? !InProvince(message.zone, province) : message.zone != zone)
                continue;
            station.counted.push_back(FromMessage(item, message));
        } else {
            // Unread: only its name tells the zone (without the coastal C),
            // so a coastal zone's setting counts its inland twin too.
            if (item.titleLevel == WarningLevel::None)
                continue;
            if (zone.empty() ? !InProvince(item.nameZone, province) : item.nameZone != zone.Left(6))
                continue;
            Warning warning;
            warning.level = item.titleLevel;
            warning.name = item.name;
            warning.zone = item.nameZone;
            station.counted.push_back(warning);
        }
    }
    // Stable, so warnings with the same onset stay in the feed's order.
    std::stable_sort(station.counted.begin(), station.counted.end(),
        [](const Warning& a, const Warning& b) { return a.onset < b.onset; });
    // One Unknown decides the level at once, whatever else counted: Orange and Unknown give
    // Unknown, Yellow and Orange give Orange. With nothing counted it stays None.
    station.level = WarningLevel::None;
    for (const Warning& warning : station.counted) {
        if (warning.level == WarningLevel::Unknown) {
            station.level = WarningLevel::Unknown;
            break;
        }
        station.level = std::max(station.level, warning.level);
    }
    std::sort(station.zonesSeen.begin(), station.zonesSeen.end());
}
