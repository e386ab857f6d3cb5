#pragma once

#include <wx/string.h>

#include <string>

// Decodes the bytes of a small text file: a byte-order mark selects UTF-8,
// UTF-16 or UTF-32 (the mark itself is dropped); without one the bytes are
// UTF-8 when valid, ISO-8859-1 otherwise. Text that does not fit its mark,
// such as a UTF-32 value past U+10FFFF, decodes to an empty string.
wxString DecodeTextFile(const std::string& bytes);

// Whether every character of the text is a Unicode scalar value: no lone
// surrogate, nothing past U+10FFFF. The framework decodes UTF-32 without
// checking, and then asserts when such text is encoded again.
bool IsWellFormedText(const wxString& text);
