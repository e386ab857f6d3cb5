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

    // The rest of the row whose temperature is used; empty when the agency
    // left the field empty. The gust in km/h, the pressure in hPa, the
    // precipitation in mm.
    wxString gust;
    wxString gustDirection;
    wxString precipitation;
    wxString pressure;
    wxString pressureTrend;

    // The highest and lowest temperature among the hourly rows of the newest
    // row's date, one decimal with a full stop, each with the earliest
    // official time it was read ("HH:MM"); empty with the region file.
    wxString observedMax;
    wxString observedMaxTime;
    wxString observedMin;
    wxString observedMinTime;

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
    // "15,3º" with the degree mark (U+00BA) people expect; "N/A" alone
    // when there is no temperature, never "N/Aº".
    wxString MarkedTemperatureText() const
    {
        const wxString text = wxString(TemperatureText()).Trim().Trim(false);
        return text.empty() || text == "N/A" ? wxString("N/A") : text + wxUniChar(0x00BA);
    }
    // A whole percent whatever the source: the region file writes "71", the
    // station's file and OpenData "71.0".
    wxString HumidityText() const { return WholeNumberText(humidity); }
    wxString WindText() const { return LocaliseDecimalSeparator(wind); }
    wxString GustText() const { return LocaliseDecimalSeparator(gust); }
    wxString PrecipitationText() const { return LocaliseDecimalSeparator(precipitation); }
    wxString PressureText() const { return LocaliseDecimalSeparator(pressure); }
    wxString PressureTrendText() const { return LocaliseDecimalSeparator(pressureTrend); }
    wxString ObservedMaxText() const { return LocaliseDecimalSeparator(observedMax); }
    wxString ObservedMinText() const { return LocaliseDecimalSeparator(observedMin); }
};
