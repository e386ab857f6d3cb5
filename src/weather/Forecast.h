#pragma once

#include "weather/UpdateFailure.h"

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <vector>

// One day of the agency's municipal forecast, reduced to what is aired.
// Every value is optional: a period the agency left empty or out is "no
// data", never 0.
struct ForecastDay {
    wxString date; // YYYY-MM-DD, the day's fecha
    std::optional<int> maxTemperature; // whole degrees Celsius, as written
    std::optional<int> minTemperature;
    std::optional<int> rainChance; // percent: the highest of the day's periods
    wxString skyCode; // the agency's code of the longest period ("15", "16n")
    wxString skyDescription; // the agency's own Spanish text for it
};

// A municipality's forecast as the agency published it.
struct Forecast {
    wxString municipality; // the 5-digit INE code asked for
    wxString place; // <nombre>
    wxString province; // <provincia>
    wxString issued; // <elaborado>: "YYYY-MM-DDTHH:MM:SS", the agency's local time
    std::vector<ForecastDay> days; // in the file's order
};

// The forecast one station airs after an update: today and tomorrow on the
// station's official date, or why there is none. Empty values everywhere
// when the station has no municipality.
struct StationForecast {
    wxString municipality; // the setting; empty: no forecast asked for
    wxString place;
    wxString issued;
    std::optional<ForecastDay> today;
    std::optional<ForecastDay> tomorrow;
    // None when today's values are here; otherwise why not (not asked for,
    // unreachable, unreadable, stale).
    FailureReason reason = FailureReason::None;
    int httpStatus = 0;
    bool fromCache = false; // served from the kept copy (fresh, or a 304)

    bool Available() const { return today.has_value(); }
};

// The largest forecast file read: the agency's are about 30 kB.
constexpr std::size_t kMaxForecastBytes = 1024 * 1024;

// A municipality's INE code as the forecast's address takes it: five digits,
// the first two a province (01 to 52). A code the shipped list lacks is valid.
inline bool IsMunicipalityCode(const wxString& text)
{
    if (text.length() != 5 || text.find_first_not_of("0123456789") != wxString::npos)
        return false;
    const int province = (text[0].GetValue() - '0') * 10 + (text[1].GetValue() - '0');
    return province >= 1 && province <= 52;
}
