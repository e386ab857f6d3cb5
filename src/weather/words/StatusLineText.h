#pragma once

#include "weather/UpdateOutcome.h"

#include <wx/string.h>

// The window's status line puts what matters first, so that a narrow field
// cuts only the least useful end: the state and the data's age, then the
// reason, then the station.
//   "Data of 13:00, 20 min old - Last update: 13:20:00 - Madrid, Retiro"
//   (the date too when the last success was not today)
//   "Values kept: data of 13:00, 52 min old - The agency's server did not
//    answer in time - Madrid, Retiro"
//   "No connection to the agency's server, or it broke off - Madrid, Retiro"
wxString StatusLineText(const UpdateOutcome& outcome);

// After a failed update that kept the last good values: that they are
// kept and how old they are (translated).
wxString KeptValuesText(const UpdateOutcome& outcome);

// The station the outcome speaks of: the one asked for, else the name the
// agency gave its values; empty when none was chosen.
wxString OutcomeStationName(const UpdateOutcome& outcome);
