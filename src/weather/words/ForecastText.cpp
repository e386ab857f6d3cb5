#include "weather/words/ForecastText.h"

#include <wx/intl.h>

wxString ForecastStatusText(const StationForecast& forecast)
{
    if (forecast.municipality.empty() || forecast.Available()
        || forecast.reason == FailureReason::Cancelled)
        return wxString();
    switch (forecast.reason) {
    case FailureReason::Stale:
        // TRANSLATORS: after an update's status: the forecast file the
        // agency gave holds no day for today's date
        return _("no forecast: the agency's file has no day for today");
    case FailureReason::NotAgencyData:
    case FailureReason::None:
        // TRANSLATORS: after an update's status: the forecast file was
        // broken, cut, too large or not the agency's layout
        return _("no forecast: the agency's file could not be read");
    default:
        // TRANSLATORS: after an update's status; %s says why the forecast
        // could not be downloaded ("HTTP 503", "timed out")
        return wxString::Format(
            _("no forecast: %s"), FailureReasonText(forecast.reason, forecast.httpStatus));
    }
}
