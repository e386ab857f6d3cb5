#pragma once

#include "weather/Forecast.h"
#include "weather/export/spoken/SpokenLanguage.h"

#include <string>

// Today's and tomorrow's forecast as a presenter reads it, UTF-8, in words
// only (no digit, sign or unit symbol): "Para hoy, máxima de diecisiete
// grados y mínima de ocho, muy nuboso. Mañana, ...". A value that is not
// known is left out, a day with none is left out, and with no forecast the
// text is empty.
std::string SpeakForecast(const StationForecast& forecast, SpokenLanguage language);
