/*
 * Turns one forecast placeholder into text. ForecastFieldText first rules out an unavailable
 * forecast, then picks the day that belongs to the field, and DayText picks the value within that
 * day. A missing day or number ends as an empty text.
 */
#include "weather/export/ForecastFields.h"

#include "weather/export/spoken/SpokenForecast.h"
#include "weather/export/spoken/SkyWords.h"

namespace {

wxString Number(const std::optional<int>& value)
{
    // A missing number gives an empty text, while 0 is a real value and gives "0".
    return value ? wxString::Format("%d", *value) : wxString();
}

wxString DayText(OutputField field, const std::optional<ForecastDay>& day, SpokenLanguage language)
{
    if (!day)
        return wxString();
    switch (field) {
    // Today and tomorrow share a case because the caller has already chosen the matching day; a
    // new day field has to be added in both switches.
    case OutputField::TodayMax:
    case OutputField::TomorrowMax:
        return Number(day->maxTemperature);
    case OutputField::TodayMin:
    case OutputField::TomorrowMin:
        return Number(day->minTemperature);
    case OutputField::TodayRain:
    case OutputField::TomorrowRain:
        return Number(day->rainChance);
    case OutputField::TodaySky:
    case OutputField::TomorrowSky:
        return SkyText(day->skyCode, day->skyDescription, language);
    default:
        return wxString();
    }
}

} // namespace

wxString ForecastFieldText(
    OutputField field, const StationForecast& forecast, SpokenLanguage language)
{
    if (!forecast.Available())
        return wxString();
    switch (field) {
    case OutputField::ForecastPlace:
        return forecast.place;
    case OutputField::ForecastIssued:
        return forecast.issued;
    case OutputField::TodayMax:
    case OutputField::TodayMin:
    case OutputField::TodayRain:
    case OutputField::TodaySky:
        return DayText(field, forecast.today, language);
    case OutputField::TomorrowMax:
    case OutputField::TomorrowMin:
    case OutputField::TomorrowRain:
    case OutputField::TomorrowSky:
        return DayText(field, forecast.tomorrow, language);
    case OutputField::SpokenForecast:
        return wxString::FromUTF8(SpeakForecast(forecast, language));
    // A field that is not about the forecast gives an empty text.
    default:
        return wxString();
    }
}
