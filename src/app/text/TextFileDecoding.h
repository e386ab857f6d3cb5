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

// Decodes bytes that begin with a byte-order mark in the encoding it names
// (the mark dropped; empty when the rest does not fit it) and returns true;
// false, with the text untouched, when there is no mark.
bool DecodeMarkedText(const std::string& bytes, wxString& text);

// ISO-8859-1: every byte is the character of that number.
wxString DecodeLatin1(const char* bytes, size_t size);
