#pragma once

#include <wx/string.h>

#include <ostream>

// Lets test failures show wxString values as text rather than as pointers.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}
