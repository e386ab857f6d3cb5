#pragma once

#include <wx/string.h>

// The window's title: "CalyraWeather - Madrid, Retiro", so that the windows
// of several stations can be told apart; the product's name alone when no
// station is chosen.
wxString WindowTitle(const wxString& station);
