/*
 * Builds an observation from fixed values. Its decimals use a comma, and the temperature "13" is
 * the whole-number form of "12,5".
 */
#include "support/SampleData.h"

Observation SampleObservation(const char* utf8Place)
{
    Observation obs;
    obs.location = wxString::FromUTF8(utf8Place);
    obs.observationPoint = obs.location;
    obs.observationTime = "15/01/2024 12:00";
    obs.temperatureDecimals = "12,5";
    obs.temperature = "13";
    obs.humidity = "85";
    obs.wind = "10,8";
    obs.windDirection = wxString::FromUTF8("Nord\xC3\xA9s");
    obs.stationFound = true;
    return obs;
}
