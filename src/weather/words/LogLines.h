#pragma once

#include "weather/UpdateOutcome.h"

#include <wx/string.h>

#include <vector>

// The update log's lines: untranslated and stable, for tools that read the
// log and for the runner's output. The log file itself only appends them.

// One line for the log file and the runner's output (untranslated, stable
// for tools): local ISO 8601 time, outcome, reason, bytes, duration.
wxString OutcomeLogLine(const UpdateOutcome& outcome);

// A line for one of the update's notes (an address tried, a redirect):
// the update's time, "source", the note.
wxString NoteLogLine(const UpdateOutcome& outcome, const wxString& note);

// A second log line when the export failed or was not written atomically,
// with the path and the system's error text; empty otherwise.
wxString ExportLogLine(const UpdateOutcome& outcome);

// Every log line of an update of several stations: each station's
// update, notes and export, then the outputs'.
std::vector<wxString> RoundLogLines(const UpdateRound& round);

// A log line for each output that was not written in one step, not written
// at all, or that replaced characters its encoding lacks (said once, at the
// first such write).
std::vector<wxString> OutputLogLines(const UpdateOutcome& outcome);

// Every line of one station's update: its own line, its notes, the export's
// trouble and the forecast's line.
std::vector<wxString> OutcomeLogLines(const UpdateOutcome& outcome);

// Where a station's forecast came from, for the log: "server" (a new file),
// "kept" (the kept copy, fresh: nothing was asked), "not-modified" (the
// server answered 304); "-" when there is none.
wxString ForecastOriginToken(const StationForecast& forecast);

// The log's line on a station's forecast (untranslated, stable for tools):
// "<time> forecast ok municipality=28079 place="Madrid" from=kept
// station=1", or "forecast none reason=stale ..."; empty when the station
// has no municipality.
wxString ForecastLogLine(const UpdateOutcome& outcome);
// "... warnings orange count=1 municipality=14021 zone=611402 zones="611402
// Campiña cordobesa" station=1", empty when no warnings were asked for.
wxString WarningsLogLine(const UpdateOutcome& outcome);
