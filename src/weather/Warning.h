#pragma once

#include "weather/UpdateFailure.h"

#include <wx/string.h>

#include <cstddef>
#include <ctime>
#include <vector>

// How serious the warnings of a station are. Unknown is never None: it says
// the warnings could not be checked.
enum class WarningLevel { None, Yellow, Orange, Red, Unknown };

// "none", "yellow", "orange", "red", "unknown": the same words in every
// language, for playouts that switch on them.
wxString WarningLevelToken(WarningLevel level);

// One warning of the agency as a station airs it.
struct Warning {
    WarningLevel level = WarningLevel::Unknown; // Yellow, Orange, Red; Unknown when unread
    wxString name; // the CAP file's name without its time: AFAZ611402ATTA3119
    wxString phenomenonCode; // "AT" of eventCode "AT;Temperaturas máximas"
    wxString phenomenon; // the agency's Spanish name of it
    wxString zone; // 6 digits, a coastal zone with a trailing C
    wxString zoneName; // areaDesc
    wxString headline;
    std::time_t onset = 0; // 0 when not known (the CAP file was not read)
    std::time_t expires = 0;
};

// The warnings that count for one station after an update.
struct StationWarnings {
    wxString municipality; // the setting; empty: no warnings asked for
    wxString zone; // the warningZone setting; empty: the whole province
    WarningLevel level = WarningLevel::Unknown; // the highest counted
    std::vector<Warning> counted; // in force now or later, by onset
    // The province's zones the feed's messages named ("611402 Campiña
    // cordobesa"), so a user can pick one.
    std::vector<wxString> zonesSeen;
    FailureReason reason = FailureReason::None; // why the level is Unknown
    int httpStatus = 0;
    wxString problem; // the reader's word for an unreadable file
    bool fromCache = false; // the province's answer was the kept one

    bool Asked() const { return !municipality.empty(); }
};

// The largest feed and CAP file read: the agency's are a few kB.
constexpr std::size_t kMaxWarningFeedBytes = 512 * 1024;
constexpr std::size_t kMaxCapBytes = 256 * 1024;
// More items than any province ever has at once: a feed with more is refused.
constexpr std::size_t kMaxWarningItems = 400;

// A zone as the setting and the CAP files write it: 6 digits, then a C for
// a coastal zone.
bool IsWarningZone(const wxString& text);
