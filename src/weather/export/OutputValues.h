#pragma once

#include "weather/Forecast.h"
#include "weather/Observation.h"
#include "weather/Warning.h"

#include <wx/string.h>

// What an output template can show for one station. The first eight are the
// export file's values exactly as it writes them (decimal separator of the
// numeric locale included, "N/A" when unknown, the whole-degree temperature
// empty when unknown); the rest are filled in by the caller.
struct OutputValues {
    wxString location = "N/A";
    wxString temperatureDecimals = "N/A";
    wxString temperature;
    wxString humidity = "N/A";
    wxString wind = "N/A";
    wxString windDirection = "N/A";
    wxString observationTime = "N/A";
    wxString observationPoint = "N/A";

    wxString observationHour; // the agency's own time of the observation
    wxString observationAge; // how old the values are, as the caller words it
    wxString status;
    wxString reason;
    wxString source;
    StationForecast forecast; // the forecast placeholders' (ForecastFields.h)
    StationWarnings warnings; // the warning placeholders' (WarningFields.h)

    // The rest of the observation, with the interface's decimal separator;
    // empty when unknown.
    wxString gust;
    wxString gustDirection;
    wxString precipitation;
    wxString pressure;
    wxString pressureTrend;
    wxString observedMax;
    wxString observedMaxTime;
    wxString observedMin;
    wxString observedMinTime;

    // The export file's values of an observation and the rest of it; the
    // caller's five stay empty.
    static OutputValues FromObservation(const Observation& obs);
};
