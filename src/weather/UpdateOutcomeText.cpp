#include "weather/UpdateOutcomeText.h"

#include "app/Settings.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

wxString ExportResultToken(ExportResult result)
{
    switch (result) {
    case ExportResult::Disabled:
        return "disabled";
    case ExportResult::Written:
        return "written";
    case ExportResult::WrittenInPlace:
        return "written-in-place";
    case ExportResult::Busy:
        return "busy";
    case ExportResult::Failed:
        break;
    }
    return "failed";
}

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

wxString IsoTime(const wxDateTime& time)
{
    return time.IsValid() ? time.FormatISOCombined('T') : wxString("-");
}

} // namespace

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
    }
    return wxString();
}

wxString OutcomeStatusText(const UpdateOutcome& outcome, TextFor front)
{
    if (outcome.state == UpdateState::Ok) {
        // TRANSLATORS: followed by the date and time of the last successful update
        return _("Last update: ") + LocalDateTimeText(outcome.lastSuccess);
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
            + wxString::Format(
                _("values kept from %s (%ld min old)"), LocalDateTimeText(outcome.lastSuccess),
                minutes);
    }
    return text;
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

wxString OutcomeLogLine(const UpdateOutcome& outcome)
{
    wxString line = wxString::Format("%s update %s reason=%s bytes=%llu duration=%lldms",
        IsoTime(outcome.finished), UpdateStateToken(outcome.state),
        FailureReasonToken(outcome.reason, outcome.httpStatus),
        static_cast<unsigned long long>(outcome.bytesReceived),
        static_cast<long long>(outcome.duration.count()));
    // Which file the export went to, so two programs on one machine can be
    // told apart.
    const ExportOutcome& exported = outcome.exportOutcome;
    if (exported.result != ExportResult::Disabled)
        line += wxString::Format(
            " export=%s path=\"%s\"", ExportResultToken(exported.result), exported.path);
    return line;
}

wxString ExportLogLine(const UpdateOutcome& outcome)
{
    const ExportOutcome& exported = outcome.exportOutcome;
    if (exported.result == ExportResult::Disabled || exported.result == ExportResult::Written)
        return wxString();
    return wxString::Format("%s export %s path=\"%s\" error=%s", IsoTime(outcome.finished),
        ExportResultToken(exported.result), exported.path,
        exported.error.empty() ? wxString("-") : exported.error);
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

wxString AllExportsText(const UpdateOutcome& outcome)
{
    wxString text = ExportOutcomeText(outcome.exportOutcome);
    for (const OutputOutcome& output : outcome.outputs) {
        const wxString line = OutputOutcomeText(output);
        if (line.empty())
            continue;
        if (!text.empty())
            text += "\n";
        text += line;
    }
    return text;
}

std::vector<wxString> OutputLogLines(const UpdateOutcome& outcome)
{
    std::vector<wxString> lines;
    for (const OutputOutcome& output : outcome.outputs) {
        const ExportOutcome& file = output.file;
        if (!output.problem.empty()) {
            lines.push_back(wxString::Format("%s output %d not-written template=\"%s\" path=\"%s\" error=%s",
                IsoTime(outcome.finished), output.number, output.templateName, file.path,
                output.problem));
        } else if (file.result != ExportResult::Written && file.result != ExportResult::Disabled) {
            lines.push_back(wxString::Format("%s output %d %s path=\"%s\" error=%s",
                IsoTime(outcome.finished), output.number, ExportResultToken(file.result), file.path,
                file.error.empty() ? wxString("-") : file.error));
        }
        if (output.firstReplacement) {
            lines.push_back(wxString::Format(
                "%s output %d replaced-characters path=\"%s\" (written as \"?\": not in the encoding)",
                IsoTime(outcome.finished), output.number, file.path));
        }
    }
    return lines;
}
