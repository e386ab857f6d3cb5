#pragma once

#include "weather/Forecast.h"
#include "weather/UpdateOutcome.h"

#include <wx/string.h>

// Where a station's forecast came from, for the log: "server" (a new file),
// "kept" (the kept copy, fresh: nothing was asked), "not-modified" (the
// server answered 304); "-" when there is none.
wxString ForecastOriginToken(const StationForecast& forecast);

// The log's line on a station's forecast (untranslated, stable for tools):
// "<time> forecast ok municipality=28079 place="Madrid" from=kept
// station=1", or "forecast none reason=stale ..."; empty when the station
// has no municipality.
wxString ForecastLogLine(const UpdateOutcome& outcome);

// Why a station that asked for a forecast has none (translated), after the
// update's own status: "no forecast: the agency's file has no day for
// today". Empty when it has one, or asked for none.
wxString ForecastStatusText(const StationForecast& forecast);
