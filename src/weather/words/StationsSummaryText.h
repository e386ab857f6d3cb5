#pragma once

#include "weather/UpdateOutcome.h"

#include <wx/string.h>

#include <vector>

// What went wrong in a few words, to name beside a station: "HTTP 503"
// when the server answered with an error status, else the full reason.
wxString ShortFailureText(const UpdateOutcome& outcome);

// The status line with several stations (translated), counts first:
//   "3 stations: 2 up to date, 1 failed (Somosierra: HTTP 503)"
// naming the first failure (kept or not) and its short reason. With one
// station it is StatusLineText, with no count to read past; empty with none.
wxString StationsStatusLineText(const std::vector<UpdateOutcome>& outcomes);
