#pragma once

#include <wx/string.h>

#include <optional>

// The decimal separator of the C runtime's current numeric locale, as
// printf uses it: "." in English, "," in Spanish.
wxString CurrentDecimalSeparator();

// Replaces every full stop in the text by that separator. Texts without a
// full stop, such as "N/A", come back unchanged.
wxString LocaliseDecimalSeparator(const wxString& text);

// A number as the agency writes it, "-12.5" or "3", with a full stop
// whatever the locale (the C runtime's own readers follow the locale on
// some systems). Blanks around it are allowed; anything else is none.
std::optional<double> ParseAgencyNumber(const wxString& text);

// A number as the agency writes it rounded to a whole one, half away from
// zero ("51.0" and "50.5" give "51"); a text that is no number ("N/A",
// empty) comes back unchanged.
wxString WholeNumberText(const wxString& text);
