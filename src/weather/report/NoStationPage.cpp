#include "weather/report/NoStationPage.h"

#include "weather/report/ReportTemplate.h"
#include "weather/words/UpdateOutcomeText.h"

#include <wx/intl.h>

wxString NoStationPage()
{
    UpdateOutcome outcome;
    outcome.reason = FailureReason::NoStation;
    // TRANSLATORS: the window's page before any station is chosen, below
    // "No station chosen (File > Options)"; "there" is in File > Options
    const wxString advice = _("Choose a region and a station there, or a station's code. Until "
                              "then nothing is written.");
    return "<html><body><h3>" + EscapeHtml(FailureText(outcome)) + "</h3><p>" + EscapeHtml(advice)
        + "</p></body></html>";
}
