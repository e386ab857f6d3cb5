#pragma once

#include <wx/string.h>

// The name of the audio clip that says a temperature in time-and-temperature
// announcements: "TMP" and three digits from zero upward, "TMPN" and three
// digits below zero (TMP007, TMPN003). `wholeDegrees` is the export file's
// rounded temperature; empty when it is not a whole number from -999 to 999.
wxString TemperatureClip(const wxString& wholeDegrees);
