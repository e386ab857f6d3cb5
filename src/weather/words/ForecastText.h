#pragma once

#include "weather/Forecast.h"
#include "weather/UpdateOutcome.h"

#include <wx/string.h>

// Why a station that asked for a forecast has none (translated), after the
// update's own status: "no forecast: the agency's file has no day for
// today". Empty when it has one, or asked for none.
wxString ForecastStatusText(const StationForecast& forecast);
