/*
 * Converts between UTF-8 bytes and code points. Both decoders step through the bytes with
 * ReadUtf8Sequence and differ only at a bad one: DecodeUtf8 stops and gives its offset,
 * DecodeUtf8Lenient puts in U+FFFD and goes on. AppendUtf8 is the way back, one character at a
 * time.
 */
#include "app/text/Utf8Text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

const unsigned char* BytesOf(const std::string& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

} // namespace

// Needs at least one byte, as p[0] is read before available is tested. After a return of 0, c may
// hold a partial value.
std::size_t ReadUtf8Sequence(const unsigned char* p, std::size_t available, char32_t& c)
{
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        min = 0x10000;
    } else {
        return 0; // a continuation byte, a C0/C1 overlong lead, F5 and above
    }
    if (available < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (p[k] & 0x3F);
    }
    // Well-formed bytes can still be wrong: E0 80 80 gives 0, below min; ED A0 80 gives the
    // surrogate D800; F4 90 80 80 gives 110000.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

bool DecodeUtf8(const std::string& bytes, std::u32string& text, std::size_t& badAt)
{
    text.clear();
    const unsigned char* p = BytesOf(bytes);
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = ReadUtf8Sequence(p + i, bytes.size() - i, c);
        if (length == 0) {
            // The text keeps what was decoded before this offset.
            badAt = i;
            return false;
        }
        text += c;
        i += length;
    }
    return true;
}

std::u32string DecodeUtf8Lenient(const std::string& bytes)
{
    std::u32string text;
    const unsigned char* p = BytesOf(bytes);
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = ReadUtf8Sequence(p + i, bytes.size() - i, c);
        text += length == 0 ? kReplacement : c;
        // Skips a single byte, so that a good character after a broken sequence survives: E2 41
        // gives U+FFFD, then "A".
        i += length == 0 ? 1 : length;
    }
    return text;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // Keeps the output valid UTF-8 whatever c holds: a surrogate comes out as EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string EncodeUtf8(const std::u32string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::u32string ToCodePoints(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The explicit length keeps text after an embedded NUL.
    return DecodeUtf8Lenient(std::string(utf8.data(), utf8.length()));
}
