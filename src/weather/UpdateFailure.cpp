#include "weather/UpdateFailure.h"

#include <wx/intl.h>

wxString FailureReasonText(FailureReason reason, int httpStatus)
{
    switch (reason) {
    case FailureReason::None:
        break;
    case FailureReason::NoStation:
        // TRANSLATORS: follows "The station list could not be downloaded: "; no region
        // or station has been chosen in File > Options yet
        return _("no station chosen");
    case FailureReason::HostNotFound:
        // TRANSLATORS: follows "The station list could not be downloaded: "; the
        // server's name could not be looked up (no network, or a wrong name)
        return _("server name not found");
    case FailureReason::ConnectionFailed:
        // TRANSLATORS: follows "The station list could not be downloaded: "; the
        // connection was refused, or broke off before the file was complete
        return _("connection to the server failed");
    case FailureReason::TlsFailed:
        // TRANSLATORS: follows "The station list could not be downloaded: "; the
        // server's certificate or secure connection could not be verified
        return _("secure connection not trusted");
    case FailureReason::TimedOut:
        // TRANSLATORS: follows "The station list could not be downloaded: "; the server
        // did not answer in time
        return _("timed out");
    case FailureReason::HttpStatus:
        // TRANSLATORS: follows "The station list could not be downloaded: "; %d is the
        // server's HTTP error status, such as 404 or 503
        return wxString::Format(_("HTTP %d"), httpStatus);
    case FailureReason::NotAgencyData:
        // TRANSLATORS: follows "The station list could not be downloaded: "; the server
        // sent something else than the weather agency's CSV file, such as a
        // maintenance page
        return _("not the agency's data");
    case FailureReason::StationMissing:
        // TRANSLATORS: follows "The station list could not be downloaded: "; the
        // agency's file for the region has no row for the chosen station
        return _("station not in the agency's file");
    case FailureReason::NoValues:
        // TRANSLATORS: follows "The station list could not be downloaded: "; the
        // station's row is there but holds no temperature or too few fields
        return _("no values for the station");
    case FailureReason::Cancelled:
        // TRANSLATORS: follows "The station list could not be downloaded: "; the update
        // was stopped, because the program closes or the settings changed
        return _("cancelled");
    }
    return wxString();
}
