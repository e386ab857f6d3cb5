#pragma once

#include "app/text/DecimalSeparator.h"

#include <wx/string.h>

#include <ctime>

// One parsed observation of the configured station. Values stay text as the
// agency wrote them, numbers with its full stop whatever the interface's
// language; only the whole-degree temperature is computed. The field names
// are the keys of the export file.
struct Observation {
    wxString location = "N/A";
    wxString observationPoint = "N/A";
    wxString observationTime = "N/A";
    wxString temperatureDecimals = "N/A";
    wxString temperature; // whole degrees; empty when unknown, never a made-up 0
    wxString humidity = "N/A";
    wxString wind = "N/A";
    wxString windDirection = "N/A";
    bool stationFound = false;
    wxString observationHour; // the agency's "Fecha y hora:" line; empty when absent

    // When the values were measured (the observation hour as an absolute
    // time), 0 when unknown.
    std::time_t observedAt = 0;
    wxString source; // "region", "station" or "opendata"; empty when nothing arrived
    // The settings' region, station and station code the values were asked
    // for, so a failure never keeps values of another place.
    wxString place;

    // The agency's numbers as people and the playout read them: the
    // interface's decimal separator, applied only on the way out, so that
    // values kept across a language change follow the new language.
    wxString TemperatureText() const { return LocaliseDecimalSeparator(temperatureDecimals); }
    wxString HumidityText() const { return LocaliseDecimalSeparator(humidity); }
    wxString WindText() const { return LocaliseDecimalSeparator(wind); }
};
