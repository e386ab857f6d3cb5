/*
 * Builds the text of a value so that it can stand inside JSON or XML. Both escapers walk the value
 * one code point at a time: a switch handles the characters with a short form of their own and
 * moves on with `continue`, and what is left is tested by range, then escaped, replaced or copied.
 * The output is appended to a new string, so the input stays as it was.
 */
#include "weather/export/OutputEscaping.h"

#include <cstdio>

namespace {

void Append(std::u32string& out, const char* ascii)
{
    for (; *ascii; ++ascii)
        out += static_cast<char32_t>(*ascii);
}

void AppendJsonUnit(std::u32string& out, unsigned unit)
{
    // A unit is at most 0xFFFF here, so the text is six characters and a null.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
    Append(out, buffer);
}

} // namespace

std::u32string EscapeForJson(const std::u32string& value, bool asciiOnly)
{
    std::u32string out;
    for (const char32_t c : value) {
        switch (c) {
        case U'"':
            Append(out, "\\\"");
            continue;
        case U'\\':
            Append(out, "\\\\");
            continue;
        case U'\b':
            Append(out, "\\b");
            continue;
        case U'\f':
            Append(out, "\\f");
            continue;
        case U'\n':
            Append(out, "\\n");
            continue;
        case U'\r':
            Append(out, "\\r");
            continue;
        case U'\t':
            Append(out, "\\t");
            continue;
        default:
            break;
        }
        // Tab, LF and the other short forms never get here. With `asciiOnly` this also takes DEL
        // (0x7F), which XML mode treats alike.
        if (c < 0x20 || c == 0x2028 || c == 0x2029 || (asciiOnly && c > 0x7E && c < 0x10000)) {
            AppendJsonUnit(out, static_cast<unsigned>(c));
        } else if (asciiOnly && c >= 0x10000) {
            const char32_t v = c - 0x10000;
            AppendJsonUnit(out, 0xD800 + static_cast<unsigned>(v >> 10));
            AppendJsonUnit(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
        } else {
            out += c;
        }
    }
    return out;
}

std::u32string EscapeForXml(const std::u32string& value, bool asciiOnly)
{
    std::u32string out;
    for (const char32_t c : value) {
        switch (c) {
        case U'&':
            Append(out, "&amp;");
            continue;
        case U'<':
            Append(out, "&lt;");
            continue;
        case U'>':
            Append(out, "&gt;");
            continue;
        case U'"':
            Append(out, "&quot;");
            continue;
        case U'\'':
            Append(out, "&apos;");
            continue;
        case U'\t':
            Append(out, "&#9;");
            continue;
        case U'\n':
            Append(out, "&#10;");
            continue;
        case U'\r':
            Append(out, "&#13;");
            continue;
        default:
            break;
        }
        // The switch has already dealt with tab, LF and CR, so the first test meets just the
        // forbidden controls. Lone surrogates become spaces too.
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += U' ';
        } else if (asciiOnly && c > 0x7E) {
            char buffer[16];
            // One decimal reference covers the whole code point, with no surrogate pair: U+00E9
            // becomes &#233;.
            std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(c));
            Append(out, buffer);
        } else {
            out += c;
        }
    }
    return out;
}
