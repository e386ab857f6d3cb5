#include "weather/words/WindDirectionText.h"

#include "weather/export/spoken/WeatherReading.h"

#include <wx/intl.h>

namespace {

wxString Abbreviated(WindDirection direction)
{
    switch (direction) {
    case WindDirection::North:
        // TRANSLATORS: abbreviated compass point the wind blows from, as
        // maps in the language write it: north
        return wxGETTEXT_IN_CONTEXT("wind direction, abbreviated", "N");
    case WindDirection::NorthEast:
        return wxGETTEXT_IN_CONTEXT("wind direction, abbreviated", "NE");
    case WindDirection::East:
        return wxGETTEXT_IN_CONTEXT("wind direction, abbreviated", "E");
    case WindDirection::SouthEast:
        return wxGETTEXT_IN_CONTEXT("wind direction, abbreviated", "SE");
    case WindDirection::South:
        return wxGETTEXT_IN_CONTEXT("wind direction, abbreviated", "S");
    case WindDirection::SouthWest:
        return wxGETTEXT_IN_CONTEXT("wind direction, abbreviated", "SW");
    case WindDirection::West:
        return wxGETTEXT_IN_CONTEXT("wind direction, abbreviated", "W");
    case WindDirection::NorthWest:
        return wxGETTEXT_IN_CONTEXT("wind direction, abbreviated", "NW");
    case WindDirection::Variable:
        // TRANSLATORS: a wind whose direction keeps changing, abbreviated
        return wxGETTEXT_IN_CONTEXT("wind direction, abbreviated", "Var.");
    case WindDirection::None:
        break;
    }
    return wxString();
}

wxString Written(WindDirection direction)
{
    switch (direction) {
    case WindDirection::North:
        // TRANSLATORS: the compass point the wind blows from, as a word
        return wxGETTEXT_IN_CONTEXT("wind direction", "North");
    case WindDirection::NorthEast:
        return wxGETTEXT_IN_CONTEXT("wind direction", "North-east");
    case WindDirection::East:
        return wxGETTEXT_IN_CONTEXT("wind direction", "East");
    case WindDirection::SouthEast:
        return wxGETTEXT_IN_CONTEXT("wind direction", "South-east");
    case WindDirection::South:
        return wxGETTEXT_IN_CONTEXT("wind direction", "South");
    case WindDirection::SouthWest:
        return wxGETTEXT_IN_CONTEXT("wind direction", "South-west");
    case WindDirection::West:
        return wxGETTEXT_IN_CONTEXT("wind direction", "West");
    case WindDirection::NorthWest:
        return wxGETTEXT_IN_CONTEXT("wind direction", "North-west");
    case WindDirection::Variable:
        // TRANSLATORS: a wind whose direction keeps changing
        return wxGETTEXT_IN_CONTEXT("wind direction", "Variable");
    case WindDirection::None:
        break;
    }
    return wxString();
}

} // namespace

wxString WindDirectionText(const wxString& agencyWords)
{
    const wxString given = wxString(agencyWords).Strip(wxString::both);
    if (given.IsSameAs("Calma", false)) {
        // TRANSLATORS: no wind, where a wind direction would stand
        return wxGETTEXT_IN_CONTEXT("wind direction", "Calm");
    }
    const WindDirection direction = ReadWindDirection(given);
    if (direction == WindDirection::None)
        return agencyWords;
    // The region file writes letters (N, SO, VRB), the other sources words.
    return given.length() <= 3 ? Abbreviated(direction) : Written(direction);
}
