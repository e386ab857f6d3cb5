#pragma once

#include <wx/string.h>

#include <string>

// Decodes the bytes of one report template. A byte-order mark (UTF-8, UTF-16
// or UTF-32, either byte order) selects that encoding and is dropped; text
// that does not fit its mark decodes to nothing, as any text file. Without
// one the bytes are UTF-8 up to the first invalid sequence and ISO-8859-1 from
// there to the end, so templates saved either way read right.
wxString DecodeTemplateBytes(const std::string& bytes);
