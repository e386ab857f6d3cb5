#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// The one reading of UTF-8 for every decoder of the program: the agency's
// lines, report templates and output templates. wxString holds UTF-16 on
// Windows, where a character outside the Basic Multilingual Plane is two
// units, so outputs count code points rather than string units.

// Length of the well-formed sequence at `p` (at most `available` bytes),
// with its code point in `c`; 0 when there is none: a stray continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF, a cut sequence.
std::size_t ReadUtf8Sequence(const unsigned char* p, std::size_t available, char32_t& c);

// Decodes UTF-8 strictly. False at the first ill-formed sequence, whose byte
// offset goes to `badAt`.
bool DecodeUtf8(const std::string& bytes, std::u32string& text, std::size_t& badAt);

// The same, every ill-formed sequence read as U+FFFD: for values, which come
// from the network and must never stop an output.
std::u32string DecodeUtf8Lenient(const std::string& bytes);

// Appends one code point; a surrogate or a value past U+10FFFF, which UTF-8
// cannot hold, is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(const std::u32string& text);

std::u32string ToCodePoints(const wxString& text);
