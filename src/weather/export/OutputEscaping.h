#pragma once

#include <string>

// Values written inside a JSON string or XML text and attribute values, so
// that any station name leaves the document valid. With `asciiOnly` every
// character beyond ASCII becomes an escape too, for a file that is not
// written in UTF-8.

// " \ and control characters escaped; U+2028 and U+2029 too, which some
// JavaScript readers take for line ends.
std::u32string EscapeForJson(const std::u32string& value, bool asciiOnly);

// & < > " ' as entities; tab, LF and CR as character references so that
// attribute values keep them. Characters XML 1.0 forbids even as
// references (other controls, U+FFFE, U+FFFF) are written as spaces.
std::u32string EscapeForXml(const std::u32string& value, bool asciiOnly);
