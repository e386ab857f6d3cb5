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
    case FailureReason::Stale:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the agency's newest values are older than the limit set in the settings
        return _("the data is too old");
    case FailureReason::CaFileUnreadable:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the file of trusted certificate authorities named in the settings (server/caFile) does
        // not exist or cannot be read
        return _("the certificate file is missing or unreadable");
    case FailureReason::TlsNotAnswered:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the address starts with https, but the server's port does not speak the secure protocol
        // (it is probably a plain http port)
        return _("no secure connection at that address (is the port plain HTTP?)");
    case FailureReason::CompressedBody:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the server sent its file compressed although the program did not ask for that
        return _("the server sent a compressed file that was not asked for");
    case FailureReason::RedirectRefused:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the server sent the program elsewhere: to another server, from a secure to an insecure
        // address, or too many times
        return _("redirected to an address that is not followed");
    case FailureReason::KeyRejected:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the agency's OpenData service refused the API key (wrong or expired)
        return _("the OpenData API key was refused");
    case FailureReason::RateLimited:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the agency's OpenData service had too many requests from this key; the program waits
        // before it asks again
        return _("too many OpenData requests, waiting before the next");
    case FailureReason::NoData:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the agency's OpenData service has no recent data for the station
        return _("OpenData has no data for the station");
    case FailureReason::NoApiKey:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // OpenData is chosen as the source but no API key is set
        return _("no OpenData API key set");
    case FailureReason::ProxyFailed:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the proxy server the connection goes through could not be reached, or refused to pass the
        // request on
        if (httpStatus == 407)
            // TRANSLATORS: follows "The station list could not be downloaded: " or "Check
            // failed: "; the proxy answered HTTP 407: it wants a user name and password
            return _("the proxy server wants a password");
        return _("the proxy server could not be reached");
    case FailureReason::BodyTooLarge:
        // TRANSLATORS: follows "The station list could not be downloaded: " or "Check failed: ";
        // the server's answer was longer than anything the agency sends
        return _("the answer is larger than 16 MB");
    }
    return wxString();
}
