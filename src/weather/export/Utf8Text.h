#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// Output text is handled as code points: wxString holds UTF-16 on Windows,
// where a character outside the Basic Multilingual Plane is two units, and
// both the 64-character limit and the Windows-1252 mapping count characters.

// Decodes UTF-8 strictly. False at the first ill-formed sequence (overlong,
// surrogate, beyond U+10FFFF, cut short), whose byte offset goes to `badAt`.
bool DecodeUtf8(const std::string& bytes, std::u32string& text, std::size_t& badAt);

// The same, every ill-formed sequence read as U+FFFD: for values, which come
// from the network and must never stop an output.
std::u32string DecodeUtf8Lenient(const std::string& bytes);

void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(const std::u32string& text);

std::u32string ToCodePoints(const wxString& text);
