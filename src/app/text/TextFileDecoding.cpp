#include "app/text/TextFileDecoding.h"

#include "app/text/ByteOrderMark.h"

#include <wx/strconv.h>

#include <cstdint>
#include <string>

namespace {

// Empty when the bytes after the mark are not valid in that encoding.
wxString Convert(const std::string& bytes, size_t markLength, const wxMBConv& conv)
{
    if (bytes.size() == markLength)
        return wxString();
    const wxString text(bytes.data() + markLength, conv, bytes.size() - markLength);
    return IsWellFormedText(text) ? text : wxString();
}

wxString FromLatin1(const std::string& bytes)
{
    wxString text;
    text.reserve(bytes.size());
    for (unsigned char byte : bytes)
        text += wxUniChar(static_cast<unsigned>(byte));
    return text;
}

} // namespace

bool IsWellFormedText(const wxString& text)
{
    const std::wstring units = text.ToStdWstring();
    const size_t length = units.size();
    for (size_t i = 0; i < length; ++i) {
        const auto unit = static_cast<std::uint32_t>(units[i]);
        if (unit > 0x10FFFF)
            return false;
        if (unit < 0xD800 || unit > 0xDFFF)
            continue;
        // A surrogate: only a pair in UTF-16 text (wchar_t of 16 bits).
        const bool pairs = sizeof(wchar_t) == 2 && unit <= 0xDBFF && i + 1 < length
            && static_cast<std::uint32_t>(units[i + 1]) >= 0xDC00
            && static_cast<std::uint32_t>(units[i + 1]) <= 0xDFFF;
        if (!pairs)
            return false;
        ++i;
    }
    return true;
}

wxString DecodeTextFile(const std::string& bytes)
{
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    switch (mark.encoding) {
    case MarkedEncoding::Utf32LE:
        return Convert(bytes, mark.length, wxMBConvUTF32LE());
    case MarkedEncoding::Utf32BE:
        return Convert(bytes, mark.length, wxMBConvUTF32BE());
    case MarkedEncoding::Utf8:
        return Convert(bytes, mark.length, wxConvUTF8);
    case MarkedEncoding::Utf16LE:
        return Convert(bytes, mark.length, wxMBConvUTF16LE());
    case MarkedEncoding::Utf16BE:
        return Convert(bytes, mark.length, wxMBConvUTF16BE());
    case MarkedEncoding::None:
        break;
    }
    if (bytes.empty())
        return wxString();
    // The framework's UTF-8 reader lets through what it cannot write back
    // (F4 BB BB BF is past U+10FFFF; ED A0 80 a lone surrogate), and where
    // wchar_t has 16 bits it folds such a code point into some other
    // character: text is UTF-8 only when it reads well and writes back to
    // the same bytes. Anything else is read as Latin-1 like any other.
    const wxString utf8(bytes.data(), wxConvUTF8, bytes.size());
    if (!utf8.empty() && IsWellFormedText(utf8) && utf8.utf8_string() == bytes)
        return utf8;
    return FromLatin1(bytes);
}
