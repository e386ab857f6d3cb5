/*
 * Converts between UTF-8 bytes and code points. Both decoders step through the bytes with ReadOne,
 * which judges one sequence at a time, and differ only in what they do when it returns 0: the
 * strict one stops and reports the offset, the lenient one puts in U+FFFD and goes on. Encoding
 * builds on AppendUtf8, one code point at a time.
 */
#include "weather/export/Utf8Text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one well-formed sequence at `i`; 0 when ill-formed.
std::size_t ReadOne(const std::string& bytes, std::size_t i, char32_t& c)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    // C0 and C1 are left out because they could only start overlong forms. For C3 A1 the lead
    // gives 3, and the next byte makes it (3 << 6) | 0x21 = 0xE1, "á".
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
        return 0;
    }
    // Checked before the loop, so a sequence cut short is never read past the end.
    if (i + length > bytes.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Catches what the lead byte cannot show: E0 80 80 gives 0, below 0x800, and F4 90 80 80 gives
    // 0x110000.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

bool DecodeUtf8(const std::string& bytes, std::u32string& text, std::size_t& badAt)
{
    text.clear();
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = ReadOne(bytes, i, c);
        if (length == 0) {
            // `text` keeps what was decoded before this point.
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
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = ReadOne(bytes, i, c);
        text += length == 0 ? kReplacement : c;
        // Moves on by a single byte, so that a good character right after a bad byte is not lost;
        // a trailing E2 82 therefore becomes two U+FFFD.
        i += length == 0 ? 1 : length;
    }
    return text;
}

void AppendUtf8(std::string& out, char32_t c)
{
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
    // A lower bound: every code point takes at least one byte.
    out.reserve(text.size());
    for (const char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::u32string ToCodePoints(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return DecodeUtf8Lenient(std::string(utf8.data(), utf8.length()));
}
