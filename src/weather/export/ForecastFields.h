#pragma once

#include "weather/Forecast.h"
#include "weather/export/OutputTemplate.h"
#include "weather/export/spoken/SpokenLanguage.h"

#include <wx/string.h>

// What the forecast placeholders show for a station: {forecastPlace},
// {forecastIssued}, {todayMax}, {todayMin}, {todayRain}, {todaySky}, the
// same for tomorrow, and {spokenForecast}. Temperatures in whole degrees
// and the chance of rain in percent, as the agency writes them; the sky in
// the output's language. Every one is empty when the station has no
// forecast for today (none asked for, unreachable, unreadable or stale).
wxString ForecastFieldText(
    OutputField field, const StationForecast& forecast, SpokenLanguage language);
