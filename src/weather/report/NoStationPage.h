#pragma once

#include <wx/string.h>

// The page the window shows while no station is chosen, as on a first
// start: what to do, in place of a report of nothing but N/A.
wxString NoStationPage();
