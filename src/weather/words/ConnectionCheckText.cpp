#include "weather/words/ConnectionCheckText.h"

#include <wx/intl.h>

wxString ConnectionCheckText(
    const wxString& regionName, const std::vector<wxString>& names, const DownloadStatus& status)
{
    if (status.reason == FailureReason::None && !names.empty()) {
        // TRANSLATORS: the Connection page's test worked; %s is a region
        // such as "Comunidad de Madrid", %zu its number of stations
        return wxString::Format(
            wxPLURAL("It works: the region file of %s arrived, with %zu station.",
                "It works: the region file of %s arrived, with %zu stations.", names.size()),
            regionName, names.size());
    }
    // A list cut short is no working connection either.
    const FailureReason reason
        = status.reason == FailureReason::None ? FailureReason::NotAgencyData : status.reason;
    // TRANSLATORS: the Connection page's test failed; %s is a region such
    // as "Comunidad de Madrid", the second %s why, such as "HTTP 503"
    return wxString::Format(_("It does not work: the region file of %s did not arrive (%s)."),
        regionName, FailureReasonText(reason, status.httpStatus));
}
