#pragma once

#include <wx/string.h>

// The decimal separator of the C runtime's current numeric locale, as
// printf uses it: "." in English, "," in Spanish.
wxString CurrentDecimalSeparator();

// Replaces every full stop in the text by that separator. Texts without a
// full stop, such as "N/A", come back unchanged.
wxString LocaliseDecimalSeparator(const wxString& text);
