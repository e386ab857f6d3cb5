/*
 * Joins product and trimmed station name, so blanks alone count as no station.
 */
#include "app/WindowTitle.h"

wxString WindowTitle(const wxString& station)
{
    const wxString product = "CalyraWeather";
    const wxString name = wxString(station).Trim().Trim(false);
    return name.empty() ? product : product + " - " + name;
}
