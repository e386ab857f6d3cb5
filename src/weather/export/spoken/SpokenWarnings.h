#pragma once

#include "weather/Warning.h"
#include "weather/export/spoken/SpokenLanguage.h"

#include <string>

// The warnings that count for a station as a presenter reads them, UTF-8,
// in words only: "Aviso naranja por vientos en Campiña cordobesa, desde el
// lunes a las trece horas hasta el lunes a las veintiuna horas." One
// sentence a warning, hours rounded to the nearest on the zone's official
// clock. Empty when none counts, or none was asked for; when the warnings
// could not be checked it says so first.
std::string SpeakWarnings(const StationWarnings& warnings, SpokenLanguage language);
