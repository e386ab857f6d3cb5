/*
 * Turns whole degrees given as text into a clip name, or into an empty string.
 */
#include "weather/export/TemperatureClip.h"

#include "weather/export/spoken/WeatherReading.h"

wxString TemperatureClip(const wxString& wholeDegrees)
{
    int degrees = 0;
    // Limiting the range first keeps %03d to exactly three digits.
    if (!ReadWholeNumber(wholeDegrees, degrees) || degrees < -999 || degrees > 999)
        return wxString();
    // A rounded -0.4 is zero: never "TMPN000".
    return degrees < 0 ? wxString::Format("TMPN%03d", -degrees)
                       : wxString::Format("TMP%03d", degrees);
}
