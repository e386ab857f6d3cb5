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

bool DecodeMarkedText(const std::string& bytes, wxString& text)
{
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    switch (mark.encoding) {
    case MarkedEncoding::Utf32LE:
        text = Convert(bytes, mark.length, wxMBConvUTF32LE());
        return true;
    case MarkedEncoding::Utf32BE:
        text = Convert(bytes, mark.length, wxMBConvUTF32BE());
        return true;
    case MarkedEncoding::Utf8:
        text = Convert(bytes, mark.length, wxConvUTF8);
        return true;
    case MarkedEncoding::Utf16LE:
        text = Convert(bytes, mark.length, wxMBConvUTF16LE());
        return true;
    case MarkedEncoding::Utf16BE:
        text = Convert(bytes, mark.length, wxMBConvUTF16BE());
        return true;
    case MarkedEncoding::None:
        break;
    }
    return false;
}

wxString DecodeLatin1(const char* bytes, size_t size)
{
    return size == 0 ? wxString() : wxString(bytes, wxConvISO8859_1, size);
}

wxString DecodeTextFile(const std::string& bytes)
{
    wxString marked;
    if (DecodeMarkedText(bytes, marked))
        return marked;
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
    return DecodeLatin1(bytes.data(), bytes.size());
}
