/*
 * Turns settings names into encodings and line ends, and text into the bytes of an output file.
 * EncodeOutput walks the text once: line ends are rewritten in the loop, and other characters go
 * to `put`, which encodes them as chosen. A character without a match becomes "?" and sets
 * replacedCharacters.
 */
#include "weather/export/OutputEncoding.h"

#include "app/text/Utf8Text.h"
#include "weather/export/RdsCharacters.h"

namespace {

// Windows-1252 where it differs from ISO-8859-1: the bytes 0x80 to 0x9F.
// Written out rather than left to the system's converter, which on Windows
// maps missing characters to look-alikes ("ā" as "a") instead of "?".
struct Cp1252Byte {
    char32_t character;
    unsigned char byte;
};
const Cp1252Byte kCp1252Extra[] = {
    { 0x20AC, 0x80 },
    { 0x201A, 0x82 },
    { 0x0192, 0x83 },
    { 0x201E, 0x84 },
    { 0x2026, 0x85 },
    { 0x2020, 0x86 },
    { 0x2021, 0x87 },
    { 0x02C6, 0x88 },
    { 0x2030, 0x89 },
    { 0x0160, 0x8A },
    { 0x2039, 0x8B },
    { 0x0152, 0x8C },
    { 0x017D, 0x8E },
    { 0x2018, 0x91 },
    { 0x2019, 0x92 },
    { 0x201C, 0x93 },
    { 0x201D, 0x94 },
    { 0x2022, 0x95 },
    { 0x2013, 0x96 },
    { 0x2014, 0x97 },
    { 0x02DC, 0x98 },
    { 0x2122, 0x99 },
    { 0x0161, 0x9A },
    { 0x203A, 0x9B },
    { 0x0153, 0x9C },
    { 0x017E, 0x9E },
    { 0x0178, 0x9F },
};

bool Cp1252ByteOf(char32_t c, unsigned char& byte)
{
    // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point: U+00E9 is 0xE9. The euro
    // sign, U+20AC, is found in the table as 0x80. U+0080 to U+009F are in neither and give false.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<unsigned char>(c);
        return true;
    }
    for (const Cp1252Byte& extra : kCp1252Extra) {
        if (extra.character == c) {
            byte = extra.byte;
            return true;
        }
    }
    return false;
}

} // namespace

bool OutputEncodingFromName(const wxString& name, OutputEncoding& out)
{
    // The comparison is exact, so "UTF-8" in capitals is an unknown name.
    if (name == "utf-8")
        out = OutputEncoding::Utf8;
    else if (name == "utf-8-bom")
        out = OutputEncoding::Utf8Bom;
    else if (name == "windows-1252")
        out = OutputEncoding::Windows1252;
    else if (name == "rds")
        out = OutputEncoding::Rds;
    else if (name == "ascii")
        out = OutputEncoding::Ascii;
    else
        return false;
    return true;
}

bool OutputLineEndFromName(const wxString& name, OutputLineEnd& out)
{
    if (name == "crlf")
        out = OutputLineEnd::CrLf;
    else if (name == "lf")
        out = OutputLineEnd::Lf;
    else
        return false;
    return true;
}

EncodedOutput EncodeOutput(
    const std::u32string& text, OutputEncoding encoding, OutputLineEnd lineEnd)
{
    EncodedOutput out;
    // The mark is written before the loop, so an empty text still gives its three bytes.
    if (encoding == OutputEncoding::Utf8Bom)
        out.bytes = "\xEF\xBB\xBF";
    const auto put = [&](char32_t c) {
        unsigned char byte = 0;
        std::string ascii;
        switch (encoding) {
        case OutputEncoding::Utf8:
        case OutputEncoding::Utf8Bom:
            AppendUtf8(out.bytes, c);
            return;
        case OutputEncoding::Windows1252:
            if (Cp1252ByteOf(c, byte)) {
                out.bytes += static_cast<char>(byte);
                return;
            }
            break;
        case OutputEncoding::Rds:
            if (RdsByteOf(c, byte)) {
                out.bytes += static_cast<char>(byte);
                return;
            }
            break;
        case OutputEncoding::Ascii:
            // The fallback is a string, so one character can become more than one byte.
            if (AsciiFallbackOf(c, ascii)) {
                out.bytes += ascii;
                return;
            }
            break;
        }
        // Reached only by a break above: a match returns before this point.
        out.bytes += '?';
        out.replacedCharacters = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            // CR LF is taken as one line end by skipping the LF. With CrLf, "a\r\n\rb" becomes
            // "a\r\n\r\nb": one line end for the pair, one for the lone CR.
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            if (lineEnd == OutputLineEnd::CrLf)
                out.bytes += '\r';
            out.bytes += '\n';
            continue;
        }
        put(c);
    }
    return out;
}
