#pragma once

#include "weather/export/ExportWriter.h"
#include "weather/UpdateOutcome.h"

#include <wx/string.h>

#include <vector>

// The words both front-ends use for an update's outcome, so the window's
// status line, the tray tooltip and the runner's output say the same.

// Who shows the text: where to choose a station differs.
enum class TextFor {
    Window, // points to File > Options
    Runner, // names the settings keys
};

// One line on how the update went (translated): "Last update: <date>", or
// what went wrong in words of its own ("No station chosen (File > Options)",
// "The agency's server answered 503 (temporarily unavailable)"), and then
// whether the last good values are kept and how old they are.
wxString OutcomeStatusText(const UpdateOutcome& outcome, TextFor front = TextFor::Window);

// A date and time in the interface locale's own form, unless that form
// hides the century (a two-digit year first reads as any of three dates):
// then "2026/12/15 07:05:09".
wxString LocalDateTimeText(const wxDateTime& time);

// What went wrong, as one sentence (translated); empty for a success.
wxString FailureText(const UpdateOutcome& outcome, TextFor front = TextFor::Window);

// An age in minutes as people read it (translated): "42 min", "2 h 40 min".
wxString AgeText(long minutes);

// The agency's hour of the values the export holds: "13:00" when it is of
// the day the update ended, else with its date, "25/05/2024 13:00"; empty
// when unknown.
wxString ObservationHourText(const UpdateOutcome& outcome);

// The hour and age of the values the export holds (translated): "data of
// 13:00, 42 min old"; empty when their hour is unknown.
wxString DataAgeText(const UpdateOutcome& outcome);

// The export step in full (translated), with the file's path and the
// system's reason when it was not written as asked. Empty when there is
// nothing to say (export off, or a kept update that left the file alone).
wxString ExportOutcomeText(const ExportOutcome& outcome);

// One output's write (translated): written, or why not, with its file.
wxString OutputOutcomeText(const OutputOutcome& output);
// The same for the text sent to the output's target; empty when nothing
// was sent or the target already had it.
wxString OutputSendText(const OutputOutcome& output);

// A kept update that left the export file as it was, last good values and
// all: the playout still reads them.
bool ExportLeftAsItWas(const UpdateOutcome& outcome);

// The export file's text and each output's, one per line: the export
// field's tool tip; a file a kept update left alone says so. Empty when
// nothing was written nor tried.
wxString AllExportsText(const UpdateOutcome& outcome);

// The station as the runner's lines name it (translated): "Station 2,
// Somosierra", or "Station 2" when it has neither name nor code.
wxString StationLabel(const UpdateOutcome& outcome);
