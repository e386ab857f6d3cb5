/*
 * Maps single characters to bytes of the RDS set and, separately, to plain ASCII readings. Both
 * functions search small constant tables from the start and report by their return value whether
 * the character has a form; the output argument is written only on success. The two do not call
 * each other, so trying one after the other is up to the caller.
 */
#include "weather/export/RdsCharacters.h"

#include <cstddef>

namespace {

// Bytes 0x80 to 0xFE of the set, in order (0xFF has no sign).
const char32_t kUpperHalf[0x7F] = {
    // 0x80
    U'á', U'à', U'é', U'è', U'í', U'ì', U'ó', U'ò', U'ú', U'ù', U'Ñ', U'Ç', U'Ş', U'ß', U'¡', U'Ĳ',
    // 0x90
    U'â', U'ä', U'ê', U'ë', U'î', U'ï', U'ô', U'ö', U'û', U'ü', U'ñ', U'ç', U'ş', U'ğ', U'ı', U'ĳ',
    // 0xA0
    U'ª', U'α', U'©', U'‰', U'Ğ', U'ě', U'ň', U'ő', U'π', U'€', U'£', U'$', U'←', U'↑', U'→', U'↓',
    // 0xB0
    U'º', U'¹', U'²', U'³', U'±', U'İ', U'ń', U'ű', U'µ', U'¿', U'÷', U'°', U'¼', U'½', U'¾', U'§',
    // 0xC0
    U'Á', U'À', U'É', U'È', U'Í', U'Ì', U'Ó', U'Ò', U'Ú', U'Ù', U'Ř', U'Č', U'Š', U'Ž', U'Ð', U'Ŀ',
    // 0xD0
    U'Â', U'Ä', U'Ê', U'Ë', U'Î', U'Ï', U'Ô', U'Ö', U'Û', U'Ü', U'ř', U'č', U'š', U'ž', U'đ', U'ŀ',
    // 0xE0
    U'Ã', U'Å', U'Æ', U'Œ', U'ŷ', U'Ý', U'Õ', U'Ø', U'Þ', U'Ŋ', U'Ŕ', U'Ć', U'Ś', U'Ź', U'Ŧ', U'ð',
    // 0xF0
    U'ã', U'å', U'æ', U'œ', U'ŵ', U'ý', U'õ', U'ø', U'þ', U'ŋ', U'ŕ', U'ć', U'ś', U'ź', U'ŧ'
};

// Where the lower half differs from ASCII: these four positions hold other
// signs, so "$", "^", "`" and "~" are not at their ASCII bytes ("$" is 0xAB).
struct LowerSign {
    char32_t character;
    unsigned char byte;
};
// Searched before the ASCII range, though none of these characters is ASCII itself.
const LowerSign kLowerSigns[] = {
    { U'¤', 0x24 },
    { U'―', 0x5E },
    { U'‖', 0x60 },
    { U'¯', 0x7E },
};

// The reading is a string because one character can need several, as "ß" gives "ss", or none at
// all.
struct AsciiReading {
    char32_t character;
    const char* ascii;
};
// Latin letters with accents as their base letters, and a few signs.
const AsciiReading kAsciiReadings[] = {
    { U'À', "A" },
    { U'Á', "A" },
    { U'Â', "A" },
    { U'Ã', "A" },
    { U'Ä', "A" },
    { U'Å', "A" },
    { U'Æ', "AE" },
    { U'Ç', "C" },
    { U'È', "E" },
    { U'É', "E" },
    { U'Ê', "E" },
    { U'Ë', "E" },
    { U'Ì', "I" },
    { U'Í', "I" },
    { U'Î', "I" },
    { U'Ï', "I" },
    { U'Ð', "D" },
    { U'Ñ', "N" },
    { U'Ò', "O" },
    { U'Ó', "O" },
    { U'Ô', "O" },
    { U'Õ', "O" },
    { U'Ö', "O" },
    { U'Ø', "O" },
    { U'Ù', "U" },
    { U'Ú', "U" },
    { U'Û', "U" },
    { U'Ü', "U" },
    { U'Ý', "Y" },
    { U'Þ', "Th" },
    { U'ß', "ss" },
    { U'à', "a" },
    { U'á', "a" },
    { U'â', "a" },
    { U'ã', "a" },
    { U'ä', "a" },
    { U'å', "a" },
    { U'æ', "ae" },
    { U'ç', "c" },
    { U'è', "e" },
    { U'é', "e" },
    { U'ê', "e" },
    { U'ë', "e" },
    { U'ì', "i" },
    { U'í', "i" },
    { U'î', "i" },
    { U'ï', "i" },
    { U'ð', "d" },
    { U'ñ', "n" },
    { U'ò', "o" },
    { U'ó', "o" },
    { U'ô', "o" },
    { U'õ', "o" },
    { U'ö', "o" },
    { U'ø', "o" },
    { U'ù', "u" },
    { U'ú', "u" },
    { U'û', "u" },
    { U'ü', "u" },
    { U'ý', "y" },
    { U'þ', "th" },
    { U'ÿ', "y" },
    { U'Œ', "OE" },
    { U'œ', "oe" },
    { U'Ŀ', "L" },
    { U'ŀ', "l" },
    { U'Š', "S" },
    { U'š', "s" },
    { U'Ž', "Z" },
    { U'ž', "z" },
    { U'Č', "C" },
    { U'č', "c" },
    { U'Ř', "R" },
    { U'ř', "r" },
    // Ordinals and the degree sign: "1ª", "2º", "15°C".
    { U'ª', "a" },
    { U'º', "o" },
    { U'°', "" },
    { U'·', "." },
    { U'¡', "!" },
    { U'¿', "?" },
    { U'«', "\"" },
    { U'»', "\"" },
    { U'‘', "'" },
    { U'’', "'" },
    { U'“', "\"" },
    { U'”', "\"" },
    { U'–', "-" },
    { U'—', "-" },
    { U'…', "..." },
    { U'€', "EUR" },
    { 0x00A0, " " },
};

} // namespace

bool RdsByteOf(char32_t c, unsigned char& byte)
{
    for (const LowerSign& sign : kLowerSigns) {
        if (sign.character == c) {
            byte = sign.byte;
            return true;
        }
    }
    // These three have no place in the set. Without this test the range below would accept them,
    // and "^" would go out as 0x5E, which shows as "―".
    if (c == U'^' || c == U'`' || c == U'~')
        return false;
    // The dollar sign is left out so that the search goes on to the upper half, where it is found
    // at 0xAB.
    if (c >= 0x20 && c <= 0x7E && c != U'$') {
        byte = static_cast<unsigned char>(c);
        return true;
    }
    for (std::size_t i = 0; i < sizeof kUpperHalf / sizeof kUpperHalf[0]; ++i) {
        if (kUpperHalf[i] == c) {
            // The position in the table is the offset from 0x80, so entries must not be moved,
            // added or removed. "ñ" is at index 26, giving 0x9A; the last index, 126, gives 0xFE.
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

bool AsciiFallbackOf(char32_t c, std::string& ascii)
{
    // ASCII stands for itself, control characters included, and replaces whatever the string held.
    if (c < 0x80) {
        ascii.assign(1, static_cast<char>(c));
        return true;
    }
    for (const AsciiReading& reading : kAsciiReadings) {
        if (reading.character == c) {
            // The reading may be empty: "°" succeeds with no text, so "15°C" reads "15C". Callers
            // have to test the result, not whether the string is empty.
            ascii = reading.ascii;
            return true;
        }
    }
    // A character with no reading, such as "π", leaves `ascii` unchanged.
    return false;
}
