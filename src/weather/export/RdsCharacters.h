#pragma once

#include <string>

// The character set of RDS RadioText and programme service names (the EBU
// Latin set of the RDS standard), which an encoder puts on air byte for
// byte: UTF-8 sent to it shows as two wrong signs per accent.

// The byte of `c` in that set; false when it has none.
bool RdsByteOf(char32_t c, unsigned char& byte);

// `c` in plain ASCII: a letter without its accent ("á" -> "a", "ñ" -> "n",
// "æ" -> "ae"), the ordinal signs as their letters, the degree sign as
// nothing ("15°C" -> "15C"). False when there is no such reading.
bool AsciiFallbackOf(char32_t c, std::string& ascii);
