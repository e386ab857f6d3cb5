#include "weather/words/SourceSettingsText.h"

#include <wx/intl.h>

wxString SourceSettingsProblemText(SourceSettingsProblem problem)
{
    switch (problem) {
    case SourceSettingsProblem::None:
        break;
    case SourceSettingsProblem::NothingToAsk:
        // TRANSLATORS: the options dialog, when no source can be asked yet
        return _("Choose a station, or type a station code.");
    case SourceSettingsProblem::NoRegion:
        // TRANSLATORS: the chosen data source (region file or station's file) needs a region
        return _("Choose a region: the chosen source needs it.");
    case SourceSettingsProblem::NoStation:
        // TRANSLATORS: "Region file only" was chosen without a station
        return _("Choose a station: the region file needs it.");
    case SourceSettingsProblem::NoStationCode:
        // TRANSLATORS: the station's file or OpenData was chosen without the
        // station code; "l=" stays as it is
        return _("Type the station code: the chosen source needs it. It is the l= in the "
                 "address of the station's page on www.aemet.es.");
    case SourceSettingsProblem::NoApiKey:
        // TRANSLATORS: "OpenData only" was chosen without an API key; %s is
        // the address where the agency gives one
        return wxString::Format(
            _("Type the OpenData API key: OpenData needs it. A free key is asked for at %s."),
            OpenDataKeyAddress);
    case SourceSettingsProblem::BadOpenDataAddress:
        // TRANSLATORS: the OpenData address field holds no web address
        return _("The OpenData address must start with https://.");
    }
    return wxString();
}
