#include "weather/words/UpdateOutcomeText.h"

#include "weather/words/ForecastText.h"

#include "app/Settings.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The common HTTP statuses in a few words; empty for the others.
wxString HttpStatusMeaning(int status)
{
    switch (status) {
    case 403:
        // TRANSLATORS: the meaning of HTTP status 403, in brackets after it
        return _("access forbidden");
    case 404:
        // TRANSLATORS: the meaning of HTTP status 404, in brackets after it
        return _("not found");
    case 429:
        // TRANSLATORS: the meaning of HTTP status 429, in brackets after it
        return _("too many requests");
    case 500:
        // TRANSLATORS: the meaning of HTTP status 500, in brackets after it
        return _("server error");
    case 502:
    case 504:
        // TRANSLATORS: the meaning of HTTP statuses 502 and 504, in brackets
        // after them: a server in between did not reach the agency's
        return _("gateway error");
    case 503:
        // TRANSLATORS: the meaning of HTTP status 503, in brackets after it
        return _("temporarily unavailable");
    default:
        break;
    }
    if (status >= 300 && status <= 399)
        // TRANSLATORS: the meaning of HTTP statuses 301, 302 and the like:
        // the server sent the program elsewhere, which it does not follow
        return _("redirected elsewhere");
    return wxString();
}

} // namespace

wxString LocalDateTimeText(const wxDateTime& time)
{
    const wxString text = time.Format("%c");
    if (text.Contains(wxString::Format("%d", time.GetYear())))
        return text;
    // The locale writes a two-digit year first (Basque: "26-12-15"), which
    // reads as any of three dates: the year is written whole instead.
    return time.Format("%Y/%m/%d %H:%M:%S");
}

namespace {

// "14:20" of "25/05/2024 14:20".
wxString ClockPart(const wxString& officialHour)
{
    const size_t space = officialHour.rfind(' ');
    return space == wxString::npos ? wxString() : officialHour.substr(space + 1);
}

// The forecast's own trouble, when there is some, after the update's.
wxString WithForecastStatus(const wxString& text, const UpdateOutcome& outcome)
{
    const wxString forecast = ForecastStatusText(outcome.forecast);
    return forecast.empty() ? text : text + " - " + forecast;
}

} // namespace

wxString AgeText(long minutes)
{
    minutes = std::max(0L, minutes);
    if (minutes < 60) {
        // TRANSLATORS: an age in minutes, as in "data of 13:00, 42 min old"
        return wxString::Format(_("%ld min"), minutes);
    }
    constexpr long kMinutesPerDay = 24 * 60;
    if (minutes < 2 * kMinutesPerDay) {
        if (minutes % 60 == 0) {
            // TRANSLATORS: an age or a limit in whole hours, as in "limit 3 h"
            return wxString::Format(_("%ld h"), minutes / 60);
        }
        // TRANSLATORS: an age in hours and minutes, as in "data of 13:00 is 2 h 40 min old"
        return wxString::Format(_("%ld h %ld min"), minutes / 60, minutes % 60);
    }
    // Data days old is a station that stopped sending: "22419 h" says that
    // less plainly than "934 days".
    const long days = minutes / kMinutesPerDay;
    // TRANSLATORS: an age in days and hours, as in "data of 13:00, 3 days 5 h old"
    return wxString::Format(
        wxPLURAL("%ld day %ld h", "%ld days %ld h", days), days, minutes % kMinutesPerDay / 60);
}

wxString ObservationHourText(const UpdateOutcome& outcome)
{
    const wxString hour = ClockPart(outcome.observationHour);
    if (hour.empty())
        return wxString();
    // The agency writes its date as dd/mm/yyyy.
    const wxDateTime today = outcome.finished.IsValid() ? outcome.finished : wxDateTime::Now();
    const wxString date = outcome.observationHour.BeforeLast(' ');
    return date == today.Format("%d/%m/%Y") ? hour : outcome.observationHour;
}

wxString DataAgeText(const UpdateOutcome& outcome)
{
    const wxString hour = ObservationHourText(outcome);
    if (hour.empty() || !outcome.observationAge)
        return wxString();
    // TRANSLATORS: when the agency measured the values shown and how long
    // ago: "data of 13:00, 42 min old". %s: the hour on the agency's clock,
    // %s: the age, such as "42 min" or "2 h 40 min"
    return wxString::Format(_("data of %s, %s old"), hour, AgeText(*outcome.observationAge));
}

wxString FailureText(const UpdateOutcome& outcome, TextFor front)
{
    switch (outcome.reason) {
    case FailureReason::None:
        break;
    case FailureReason::NoStation:
        if (front == TextFor::Runner) {
            // TRANSLATORS: the headless runner has no menus: it names the
            // settings keys that choose the station. The %s are the keys
            // city/region and city/station, which stay untranslated
            return wxString::Format(_("No station chosen (settings keys %s and %s)"),
                SettingsKeys::Region, SettingsKeys::Station);
        }
        // TRANSLATORS: status line; where to choose a station. Name the File
        // menu and its Options entry as the translated menus show them,
        // without the "&" marks
        return _("No station chosen (File > Options)");
    case FailureReason::StationMissing:
        // TRANSLATORS: %s is the chosen station, e.g. "Madrid, Retiro"; the
        // agency's file for its region has no row for it
        return wxString::Format(_("%s is not in the agency's file"), outcome.station);
    case FailureReason::NoValues:
        // TRANSLATORS: %s is the chosen station; its row in the agency's file
        // holds no temperature or too few fields
        return wxString::Format(_("The agency's file has no values for %s"), outcome.station);
    case FailureReason::HttpStatus: {
        // TRANSLATORS: %d is the HTTP status the server answered with, e.g. 503
        wxString text = wxString::Format(_("The agency's server answered %d"), outcome.httpStatus);
        const wxString meaning = HttpStatusMeaning(outcome.httpStatus);
        if (!meaning.empty())
            text += " (" + meaning + ")";
        return text;
    }
    case FailureReason::NotAgencyData:
        // TRANSLATORS: the server answered, but with something other than the
        // agency's observations file
        return _("The server's answer is not the agency's data (a maintenance page, perhaps)");
    case FailureReason::HostNotFound:
        // TRANSLATORS: the server's name could not be looked up
        return _("The agency's server was not found (no network, or a wrong address)");
    case FailureReason::ConnectionFailed:
        // TRANSLATORS: the connection was refused, or broke off before the
        // file was complete
        return _("No connection to the agency's server, or it broke off");
    case FailureReason::TlsFailed:
        // TRANSLATORS: the server's certificate could not be verified
        return _("The agency's server could not be verified (secure connection not trusted)");
    case FailureReason::TimedOut:
        return _("The agency's server did not answer in time");
    case FailureReason::Cancelled:
        // TRANSLATORS: the update was stopped, because the program closes or
        // the settings changed
        return _("Update cancelled");
    case FailureReason::Stale: {
        const auto age = MinutesSince(outcome.observedAt, outcome.finished);
        if (age && !outcome.dataHour.empty()) {
            // Data of another day says so: "of 13:00" alone reads as today's.
            const bool today = outcome.dataDate.empty() || !outcome.finished.IsValid()
                || outcome.dataDate == outcome.finished.Format("%d/%m/%Y");
            // Day and month: the age says how far back, and the status
            // line has no room for the year.
            const wxString when = today ? outcome.dataHour
                                        : outcome.dataDate.BeforeLast('/') + " " + outcome.dataHour;
            if (outcome.ageLimit > 0) {
                // TRANSLATORS: the newest values are older than the limit in
                // the settings. %s: their hour on the agency's clock, with
                // the day and month when it is not today's ("14/12 13:00"),
                // %s: their age, such as "2 h 40 min", %s: the limit, such as "3 h"
                return wxString::Format(_("Data of %s is %s old (limit %s)"), when, AgeText(*age),
                    AgeText(outcome.ageLimit));
            }
            // TRANSLATORS: the newest values are older than the limit in the
            // settings. %s: their hour on the agency's clock, %s: their age,
            // such as "2 h 40 min"
            return wxString::Format(_("Data of %s is %s old"), when, AgeText(*age));
        }
        // TRANSLATORS: the newest values are older than the limit in the settings
        return _("The agency's data is older than the limit set");
    }
    case FailureReason::CaFileUnreadable:
        // TRANSLATORS: the file of trusted certificate authorities named in
        // the settings (server/caFile, untranslated) is missing or unreadable
        return _("The certificate file of the settings (server/caFile) is missing or unreadable");
    case FailureReason::TlsNotAnswered:
        // TRANSLATORS: the address starts with https, but the server's port
        // does not speak the secure protocol (probably a plain http port)
        return _("No secure connection at the server's address (is its port plain HTTP?)");
    case FailureReason::CompressedBody:
        return _("The server sent a compressed file that was not asked for");
    case FailureReason::RedirectRefused:
        // TRANSLATORS: the server sent the program elsewhere: to another
        // server, from a secure to an insecure address, or too many times
        return _("The server redirected to an address that is not followed");
    case FailureReason::KeyRejected:
        // TRANSLATORS: the agency's OpenData service refused the API key
        return _("OpenData refused the API key (wrong or expired)");
    case FailureReason::RateLimited:
        if (outcome.pauseSeconds > 0) {
            // TRANSLATORS: the agency's OpenData service had too many
            // requests from this key; %s is how long the program waits
            // before it asks again, such as "10 min"
            return wxString::Format(_("Too many OpenData requests: waiting %s before asking again"),
                AgeText(static_cast<long>((outcome.pauseSeconds + 59) / 60)));
        }
        // TRANSLATORS: the agency's OpenData service had too many requests
        // from this key; the program waits before it asks again
        return _("Too many OpenData requests: waiting before asking again");
    case FailureReason::NoData:
        return _("OpenData has no recent data for the station");
    case FailureReason::NoApiKey:
        if (front == TextFor::Runner) {
            // TRANSLATORS: %s is the settings key opendata/apiKey, untranslated
            return wxString::Format(_("OpenData is chosen but no API key is set (settings key %s)"),
                SettingsKeys::OpenDataKey);
        }
        // TRANSLATORS: name the File menu and its Options entry as the
        // translated menus show them, without the "&" marks
        return _("OpenData is chosen but no API key is set (File > Options)");
    case FailureReason::BodyTooLarge:
        // TRANSLATORS: the server's answer was longer than anything the
        // agency sends; it was not read
        return _("The server's answer is larger than 16 MB and was not read");
    case FailureReason::ProxyFailed:
        if (outcome.httpStatus == 407)
            // TRANSLATORS: the proxy answered HTTP 407; server/proxy is a
            // settings key, untranslated, which takes http://user:password@host:port
            return _("The proxy server wants a user name and password (settings key "
                     "server/proxy)");
        // The proxy the user must mend is the one that was used: the
        // environment's when server/proxy is empty.
        if (outcome.proxyOrigin == "windows") {
            // TRANSLATORS: the proxy came from the Windows proxy settings
            return _("The proxy server could not be reached or refused the request (the Windows "
                     "proxy settings)");
        }
        if (!outcome.proxyOrigin.empty() && outcome.proxyOrigin != "server/proxy") {
            // TRANSLATORS: %s is the environment variable the proxy came
            // from, such as http_proxy, untranslated
            return wxString::Format(_("The proxy server could not be reached or refused the "
                                      "request (environment variable %s)"),
                wxString::FromUTF8(outcome.proxyOrigin));
        }
        // TRANSLATORS: server/proxy is a settings key, untranslated; empty, it
        // means the system's proxy
        return _("The proxy server could not be reached or refused the request (settings key "
                 "server/proxy)");
    }
    return wxString();
}

wxString OutcomeStatusText(const UpdateOutcome& outcome, TextFor front)
{
    if (outcome.state == UpdateState::Ok) {
        // TRANSLATORS: followed by the date and time of the last successful update
        wxString text = _("Last update: ") + LocalDateTimeText(outcome.lastSuccess);
        const wxString age = DataAgeText(outcome);
        if (!age.empty())
            text += " - " + age;
        return WithForecastStatus(text, outcome);
    }
    wxString text = FailureText(outcome, front);
    if (outcome.state == UpdateState::Kept && outcome.lastSuccess.IsValid()) {
        // A clock set back would make the age negative.
        const long minutes = std::max(
            0L, static_cast<long>((outcome.finished - outcome.lastSuccess).GetMinutes()));
        // TRANSLATORS: after a failed update, the export file and the page keep
        // the values of the last successful one. %s is its date and time, %ld
        // its age in minutes.
        text += " - "
            + wxString::Format(_("values kept from %s (%ld min old)"),
                LocalDateTimeText(outcome.lastSuccess), minutes);
    }
    return WithForecastStatus(text, outcome);
}

wxString ExportOutcomeText(const ExportOutcome& outcome)
{
    wxString text;
    switch (outcome.result) {
    case ExportResult::Disabled:
        return wxString();
    case ExportResult::Written:
        // TRANSLATORS: %s is the path of the INI file for the playout software
        return wxString::Format(_("Export file written: %s"), outcome.path);
    case ExportResult::WrittenInPlace:
        // TRANSLATORS: the INI file holds the new values, but the folder did
        // not allow the safe way (a new file that takes the old one's place),
        // so a program reading it just then may have seen a mix of old and
        // new lines. %s is the path; the system's reason follows.
        text = wxString::Format(
            _("Export file written in place, not in one step: %s"), outcome.path);
        break;
    case ExportResult::Busy:
        // TRANSLATORS: another program held the INI file, so it was not
        // replaced and still holds the previous values. %s is the path.
        text = wxString::Format(
            _("Export file in use by another program, it keeps its previous values: %s"),
            outcome.path);
        break;
    case ExportResult::Failed:
        // TRANSLATORS: the INI file for the playout software could not be
        // written, so it keeps its old values (or does not exist)
        text = _("Could not write the export file") + ": " + outcome.path;
        break;
    }
    if (!outcome.error.empty())
        text += " (" + outcome.error + ")";
    return text;
}

wxString StationLabel(const UpdateOutcome& outcome)
{
    // TRANSLATORS: names a station in the runner's output; %d is its
    // number (1 to 9), its name follows after a comma
    const wxString label = wxString::Format(_("Station %d"), outcome.stationNumber);
    return outcome.station.empty() ? label : label + ", " + outcome.station;
}

wxString OutputOutcomeText(const OutputOutcome& output)
{
    if (!output.problem.empty())
        // TRANSLATORS: %d is the output's number (1 to 9), %s why its file
        // was not written, e.g. a template error
        return wxString::Format(_("Output %d not written: %s"), output.number, output.problem);
    const ExportOutcome& file = output.file;
    wxString text;
    switch (file.result) {
    case ExportResult::Disabled:
        return wxString();
    case ExportResult::Written:
        // TRANSLATORS: %d is the output's number (1 to 9), %s its file's path
        return wxString::Format(_("Output %d written: %s"), output.number, file.path);
    case ExportResult::WrittenInPlace:
        text = wxString::Format(
            // TRANSLATORS: like "Export file written in place, not in one
            // step"; %d is the output's number, %s its path; the system's
            // reason follows
            _("Output %d written in place, not in one step: %s"), output.number, file.path);
        break;
    case ExportResult::Busy:
        text = wxString::Format(
            // TRANSLATORS: %d is the output's number, %s its path
            _("Output %d in use by another program, it keeps its previous values: %s"),
            output.number, file.path);
        break;
    case ExportResult::Failed:
        // TRANSLATORS: %d is the output's number, %s its path; the system's
        // reason follows
        text = wxString::Format(_("Could not write output %d: %s"), output.number, file.path);
        break;
    }
    if (!file.error.empty())
        text += " (" + file.error + ")";
    return text;
}

wxString OutputSendText(const OutputOutcome& output)
{
    const SendOutcome& send = output.send;
    switch (send.result) {
    case SendResult::None:
    case SendResult::Unchanged:
        return wxString();
    case SendResult::Sent:
        // TRANSLATORS: %d is the output's number (1 to 9), %s where its text
        // went, such as tcp://192.168.1.20:10001
        return wxString::Format(_("Output %d sent to %s"), output.number, send.target);
    case SendResult::Failed:
        break;
    }
    if (send.target.empty())
        // TRANSLATORS: %d is the output's number (1 to 9), %s why its text
        // was not sent
        return wxString::Format(_("Output %d not sent: %s"), output.number, send.problem);
    // TRANSLATORS: %d is the output's number (1 to 9), the first %s where
    // its text was to go, the second why it was not sent
    return wxString::Format(
        _("Output %d not sent to %s: %s"), output.number, send.target, send.problem);
}

bool ExportLeftAsItWas(const UpdateOutcome& outcome)
{
    return outcome.state == UpdateState::Kept
        && outcome.exportOutcome.result == ExportResult::Disabled
        && !outcome.exportOutcome.path.empty();
}

wxString AllExportsText(const UpdateOutcome& outcome)
{
    wxString text = ExportOutcomeText(outcome.exportOutcome);
    if (ExportLeftAsItWas(outcome)) {
        // TRANSLATORS: a failed update kept the last good values, so the INI
        // file for the playout software was not touched. %s is its path
        text = wxString::Format(_("Export file left as it was, with the last good values: %s"),
            outcome.exportOutcome.path);
    }
    for (const OutputOutcome& output : outcome.outputs) {
        for (const wxString& line : { OutputOutcomeText(output), OutputSendText(output) }) {
            if (line.empty())
                continue;
            if (!text.empty())
                text += "\n";
            text += line;
        }
    }
    return text;
}
