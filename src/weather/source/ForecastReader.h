#pragma once

#include "weather/Forecast.h"

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

// The agency's municipal forecast file (localidad_<code>.xml) read into a
// Forecast. The file is untrusted: it is refused, never half read, when it
// is larger than kMaxForecastBytes, declares a DOCTYPE (entities, external
// DTDs), nests deeper than the agency's layout ever does, is cut, or is not
// the agency's layout.

struct ForecastRead {
    std::optional<Forecast> forecast;
    // Why there is none, a stable word for the log: "too-large", "doctype",
    // "too-deep", "not-xml", "not-forecast".
    wxString problem;
};

// Reads the bytes as the file's XML declaration says they are encoded
// (ISO-8859-15 from the server); without a declaration, UTF-8.
ForecastRead ReadForecast(const std::string& bytes);

// The days to air: today's and the next date's, by "YYYY-MM-DD". today
// empty when no day of the forecast is today (it is stale).
struct ForecastPick {
    std::optional<ForecastDay> today;
    std::optional<ForecastDay> tomorrow;
};
ForecastPick PickForecastDays(const Forecast& forecast, const wxString& todayDate);

// The municipality's official date at an absolute time, "YYYY-MM-DD": the
// Canary Islands' clock for provinces 35 and 38, the peninsula's otherwise.
wxString MunicipalityDate(const wxString& municipality, std::time_t utc);
// The date after a "YYYY-MM-DD" date; empty for no date.
wxString NextDate(const wxString& date);
