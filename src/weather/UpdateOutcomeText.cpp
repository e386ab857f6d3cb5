#include "weather/UpdateOutcomeText.h"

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

// "14:20" of "25/05/2024 14:20".
wxString ClockPart(const wxString& officialHour)
{
    const size_t space = officialHour.rfind(' ');
    return space == wxString::npos ? wxString() : officialHour.substr(space + 1);
}

wxString IsoTime(const wxDateTime& time)
{
    return time.IsValid() ? time.FormatISOCombined('T') : wxString("-");
}

} // namespace

wxString AgeText(long minutes)
{
    minutes = std::max(0L, minutes);
    if (minutes < 60) {
        // TRANSLATORS: an age in minutes, as in "data of 13:00, 42 min old"
        return wxString::Format(_("%ld min"), minutes);
    }
    // TRANSLATORS: an age in hours and minutes, as in "data of 13:00 is 2 h 40 min old"
    return wxString::Format(_("%ld h %ld min"), minutes / 60, minutes % 60);
}

wxString DataAgeText(const UpdateOutcome& outcome)
{
    const wxString hour = ClockPart(outcome.observationHour);
    if (hour.empty() || !outcome.observationAge)
        return wxString();
    // TRANSLATORS: when the agency measured the values shown and how long
    // ago: "data of 13:00, 42 min old". %s: the hour on the agency's clock,
    // %s: the age, such as "42 min" or "2 h 40 min"
    return wxString::Format(_("data of %s, %s old"), hour, AgeText(*outcome.observationAge));
}

wxString OutcomeStatusText(const UpdateOutcome& outcome)
{
    if (outcome.state == UpdateState::Ok) {
        // TRANSLATORS: followed by the date and time of the last successful update
        wxString text = _("Last update: ") + outcome.lastSuccess.Format("%c");
        const wxString age = DataAgeText(outcome);
        if (!age.empty())
            text += " - " + age;
        return text;
    }
    wxString reason = FailureReasonText(outcome.reason, outcome.httpStatus);
    const auto staleAge = MinutesSince(outcome.observedAt, outcome.finished);
    if (outcome.reason == FailureReason::Stale && staleAge && !outcome.dataHour.empty()) {
        // TRANSLATORS: follows "Error downloading weather data: "; the newest
        // values are older than the limit in the settings. %s: their hour on
        // the agency's clock, %s: their age, such as "2 h 40 min"
        reason = wxString::Format(_("data of %s is %s old"), outcome.dataHour, AgeText(*staleAge));
    }
    wxString text = _("Error downloading weather data") + ": " + reason;
    if (outcome.reason == FailureReason::NoStation) {
        // TRANSLATORS: after "no station chosen": where to choose one. Name the
        // File menu and its Options entry as the translated menus show them,
        // without the "&" marks
        text += " (" + _("File > Options") + ")";
    }
    if (outcome.state == UpdateState::Kept && outcome.lastSuccess.IsValid()) {
        // A clock set back would make the age negative.
        const long minutes = std::max(
            0L, static_cast<long>((outcome.finished - outcome.lastSuccess).GetMinutes()));
        // TRANSLATORS: after a failed update, the export file and the page keep
        // the values of the last successful one. %s is its date and time, %ld
        // its age in minutes.
        text += " - "
            + wxString::Format(
                _("values kept from %s (%ld min old)"), outcome.lastSuccess.Format("%c"), minutes);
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
    // Where the exported values came from and how old they are.
    if (!outcome.source.empty())
        line += " source=" + outcome.source;
    if (outcome.observationAge)
        line += wxString::Format(" age=%ldmin", *outcome.observationAge);
    else if (outcome.reason == FailureReason::Stale) {
        if (const auto age = MinutesSince(outcome.observedAt, outcome.finished))
            line += wxString::Format(" age=%ldmin", *age);
    }
    return line;
}

wxString NoteLogLine(const UpdateOutcome& outcome, const wxString& note)
{
    return IsoTime(outcome.finished) + " source " + note;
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
