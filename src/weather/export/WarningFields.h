#pragma once

#include "weather/Warning.h"
#include "weather/export/OutputTemplate.h"
#include "weather/export/spoken/SpokenLanguage.h"

#include <wx/string.h>

// What the warning placeholders show for a station: {warningLevel} the
// level's word (none, yellow, orange, red, unknown: the same in every
// language); {warnings} one line a counted warning (level, phenomenon,
// zone, from when until when on the zone's official clock), empty when
// none, and first "the warnings could not be checked" when unknown;
// {spokenWarnings} the same as sentences in words. Every one is empty when
// the station asks for no warnings (no municipality).
wxString WarningFieldText(
    OutputField field, const StationWarnings& warnings, SpokenLanguage language);

// One line of {warnings}: "Orange warning: wind, Campiña cordobesa
// (611402), from 31/08 13:00 to 31/08 20:59".
wxString WarningLine(const Warning& warning, SpokenLanguage language);
