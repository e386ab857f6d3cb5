#pragma once

#include <wx/string.h>

#include <string>

// The agency serves ISO-8859-1; mirrors or future versions may serve UTF-8.
// A line that is valid UTF-8 is read as UTF-8, any other as Windows-1252
// (a superset of ISO-8859-1 for the printable range).
wxString DecodeAgencyLine(const std::string& bytes);
