/*
 * Turns the outcome of an update into log lines, mostly of key=value fields. RoundLogLines takes
 * each station through OutcomeLogLines, which gathers the update, note, export, forecast and
 * warnings lines, and then adds those of the outputs. A function for an optional line returns an
 * empty string when it has nothing to tell, and OutcomeLogLines leaves that line out. All lines of
 * one station carry the time its update finished and its number, so they can be matched.
 */
#include "weather/words/LogLines.h"

#include <wx/intl.h>

namespace {

// Without a default a compiler can warn when a new result has no token. Failed leaves the switch
// and shares the last return with any value outside the enum.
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

// A dash stands for an invalid time, so the fields after it keep their places.
wxString IsoTime(const wxDateTime& time)
{
    return time.IsValid() ? time.FormatISOCombined('T') : wxString("-");
}

// Which station a log line is about: its number, and on the update's own
// line its name (a shared log serves several stations and stores).
wxString StationTag(const UpdateOutcome& outcome, bool named)
{
    // Begins with a space, so it can be appended as it is: station 2 gives " station=2", and with
    // a name " station=2 name=\"...\"".
    wxString tag = wxString::Format(" station=%d", outcome.stationNumber);
    if (named && !outcome.station.empty())
        tag += " name=\"" + outcome.station + "\"";
    return tag;
}

} // namespace

// Tells a copy confirmed by the server from one used without that: from the cache with status 304
// is "not-modified", from the cache with any other status is "kept". Availability is tested first,
// so a missing forecast has no origin.
wxString ForecastOriginToken(const StationForecast& forecast)
{
    if (!forecast.Available())
        return "-";
    if (!forecast.fromCache)
        return "server";
    return forecast.httpStatus == 304 ? "not-modified" : "kept";
}

wxString ForecastLogLine(const UpdateOutcome& outcome)
{
    const StationForecast& forecast = outcome.forecast;
    // No municipality means that no forecast was asked for, which is not worth a line; one asked
    // for and missing gets a line with its reason.
    if (forecast.municipality.empty())
        return wxString();
    const wxString time
        = outcome.finished.IsValid() ? outcome.finished.FormatISOCombined('T') : wxString("-");
    wxString line;
    if (forecast.Available()) {
        line = wxString::Format("%s forecast ok municipality=%s place=\"%s\" issued=%s from=%s",
            time, forecast.municipality, forecast.place, forecast.issued,
            ForecastOriginToken(forecast));
    } else {
        line = wxString::Format("%s forecast none reason=%s municipality=%s", time,
            FailureReasonToken(forecast.reason, forecast.httpStatus), forecast.municipality);
    }
    return line + wxString::Format(" station=%d", outcome.stationNumber);
}

wxString WarningsLogLine(const UpdateOutcome& outcome)
{
    const StationWarnings& warnings = outcome.warnings;
    if (!warnings.Asked())
        return wxString();
    const wxString time
        = outcome.finished.IsValid() ? outcome.finished.FormatISOCombined('T') : wxString("-");
    wxString line = wxString::Format("%s warnings %s count=%zu municipality=%s", time,
        WarningLevelToken(warnings.level), warnings.counted.size(), warnings.municipality);
    if (!warnings.zone.empty())
        line += " zone=" + warnings.zone;
    // Unknown without a reason comes from a counted warning of unknown level, not from an unread
    // feed, so the field is left out then.
    if (warnings.level == WarningLevel::Unknown && warnings.reason != FailureReason::None)
        line += " reason=" + FailureReasonToken(warnings.reason, warnings.httpStatus);
    if (!warnings.problem.empty())
        line += " problem=" + warnings.problem;
    if (warnings.fromCache)
        line += " from=kept";
    // The zones the feed named, so a user can pick one.
    wxString zones;
    // A zone holds spaces, as in "611402 Campiña cordobesa", so zones are parted by "; " and the
    // whole list is quoted.
    for (const wxString& zone : warnings.zonesSeen)
        zones += (zones.empty() ? "" : "; ") + zone;
    if (!zones.empty())
        line += " zones=\"" + zones + "\"";
    return line + wxString::Format(" station=%d", outcome.stationNumber);
}

// The update's own line first: one line per update for tools that read only
// those; the addresses tried, the export's trouble and the forecast follow.
std::vector<wxString> OutcomeLogLines(const UpdateOutcome& outcome)
{
    std::vector<wxString> lines { OutcomeLogLine(outcome) };
    for (const wxString& note : outcome.notes)
        lines.push_back(NoteLogLine(outcome, note));
    // The export, forecast and warnings lines are each added only when not empty.
    if (const wxString exportLine = ExportLogLine(outcome); !exportLine.empty())
        lines.push_back(exportLine);
    if (const wxString forecast = ForecastLogLine(outcome); !forecast.empty())
        lines.push_back(forecast);
    if (const wxString warnings = WarningsLogLine(outcome); !warnings.empty())
        lines.push_back(warnings);
    return lines;
}

wxString OutcomeLogLine(const UpdateOutcome& outcome)
{
    // The casts make the arguments fit %llu and %lld whatever the width of the fields' own types.
    wxString line = wxString::Format("%s update %s reason=%s bytes=%llu duration=%lldms",
        IsoTime(outcome.finished), UpdateStateToken(outcome.state),
        FailureReasonToken(outcome.reason, outcome.httpStatus),
        static_cast<unsigned long long>(outcome.bytesReceived),
        static_cast<long long>(outcome.duration.count()));
    // Where the exported values came from and how old they are.
    if (!outcome.source.empty())
        line += " source=" + outcome.source;
    // The age comes from the outcome when it has one. A stale update without one gets it from the
    // observation's time up to the end of the update; when that cannot be worked out either, the
    // field is missing.
    if (outcome.observationAge)
        line += wxString::Format(" age=%ldmin", *outcome.observationAge);
    else if (outcome.reason == FailureReason::Stale) {
        if (const auto age = MinutesSince(outcome.observedAt, outcome.finished))
            line += wxString::Format(" age=%ldmin", *age);
    }
    // Which file the export went to, so two programs on one machine can be
    // told apart.
    const ExportOutcome& exported = outcome.exportOutcome;
    // A disabled export has no path worth telling, so both fields go together.
    if (exported.result != ExportResult::Disabled)
        line += wxString::Format(
            " export=%s path=\"%s\"", ExportResultToken(exported.result), exported.path);
    return line + StationTag(outcome, true);
}

wxString NoteLogLine(const UpdateOutcome& outcome, const wxString& note)
{
    // The note is free text and comes last, so the fields before it can be read whatever it holds.
    return IsoTime(outcome.finished) + " source" + StationTag(outcome, false) + " " + note;
}

// Keeps the stations in the round's order, each with all its lines together.
std::vector<wxString> RoundLogLines(const UpdateRound& round)
{
    std::vector<wxString> lines;
    for (const UpdateOutcome& outcome : round.stations) {
        for (const wxString& line : OutcomeLogLines(outcome))
            lines.push_back(line);
    }
    // back() needs at least one station, so outputs without any station give no lines.
    if (!round.stations.empty() && !round.outputs.empty()) {
        // The outputs hold every station: their lines go by the update's end.
        UpdateOutcome outputs;
        // A bare outcome carries just the time and the outputs, the two things OutputLogLines
        // reads. The time is that of the last station in the round.
        outputs.finished = round.stations.back().finished;
        outputs.outputs = round.outputs;
        for (const wxString& line : OutputLogLines(outputs))
            lines.push_back(line);
    }
    return lines;
}

wxString ExportLogLine(const UpdateOutcome& outcome)
{
    const ExportOutcome& exported = outcome.exportOutcome;
    // A plain success is already told by the export field of the update's line. Written in place,
    // busy and failed get a line of their own as well.
    if (exported.result == ExportResult::Disabled || exported.result == ExportResult::Written)
        return wxString();
    // The system's error is free text: it comes last.
    return wxString::Format("%s export %s path=\"%s\"%s error=%s", IsoTime(outcome.finished),
        ExportResultToken(exported.result), exported.path, StationTag(outcome, false),
        exported.error.empty() ? wxString("-") : exported.error);
}

// One output can give up to three lines: its file, its replaced characters and its sending. One
// written normally, with nothing replaced or sent, gives none.
std::vector<wxString> OutputLogLines(const UpdateOutcome& outcome)
{
    std::vector<wxString> lines;
    for (const OutputOutcome& output : outcome.outputs) {
        const ExportOutcome& file = output.file;
        // A problem with the output itself goes before the file's result, so a single line tells
        // why there is no file.
        if (!output.problem.empty()) {
            lines.push_back(
                wxString::Format("%s output %d not-written template=\"%s\" path=\"%s\" error=%s",
                    IsoTime(outcome.finished), output.number, output.templateName, file.path,
                    output.problem));
        } else if (file.result != ExportResult::Written && file.result != ExportResult::Disabled) {
            lines.push_back(wxString::Format("%s output %d %s path=\"%s\" error=%s",
                IsoTime(outcome.finished), output.number, ExportResultToken(file.result), file.path,
                file.error.empty() ? wxString("-") : file.error));
        }
        // The path names the output when there is one, otherwise the target it is sent to. This
        // line is added besides the others, since a file with replaced characters may still be
        // written.
        if (output.firstReplacement && !file.path.empty()) {
            lines.push_back(wxString::Format("%s output %d replaced-characters path=\"%s\" "
                                             "(written as \"?\": not in the encoding)",
                IsoTime(outcome.finished), output.number, file.path));
        } else if (output.firstReplacement) {
            lines.push_back(wxString::Format("%s output %d replaced-characters target=\"%s\" "
                                             "(sent as \"?\": not in the encoding)",
                IsoTime(outcome.finished), output.number, output.send.target));
        }
        // The reply is the target's own words: printable already, it comes last.
        const SendOutcome& send = output.send;
        // Only Sent and Failed are told; any other result adds no line.
        if (send.result == SendResult::Sent) {
            lines.push_back(wxString::Format("%s output %d sent target=\"%s\" reply=%s",
                IsoTime(outcome.finished), output.number, send.target,
                send.reply.empty() ? wxString("-") : send.reply));
        } else if (send.result == SendResult::Failed) {
            lines.push_back(wxString::Format("%s output %d not-sent target=\"%s\" error=%s",
                IsoTime(outcome.finished), output.number,
                send.target.empty() ? wxString("-") : send.target, send.problem));
        }
    }
    return lines;
}
