/*
 * Decodes a file's bytes by their byte order mark; without one they are tried as UTF-8, then taken
 * as Latin-1. Bytes that do not fit their mark's encoding give an empty text, with no second try.
 */
#include "options/core/TextFileDecoding.h"

#include "weather/ByteOrderMark.h"

#include <wx/strconv.h>


namespace {

// Empty when the bytes after the mark are not valid in that encoding.
wxString Convert(const std::string& bytes, size_t markLength, const wxMBConv& conv)
{
    if (bytes.size() == markLength)
        return wxString();
    return wxString(bytes.data() + markLength, conv, bytes.size() - markLength);
}

wxString FromLatin1(const std::string& bytes)
{
    wxString text;
    text.reserve(bytes.size());
    // Latin-1 bytes equal their Unicode code points, so 0xF1 becomes U+00F1. Read as a signed
    // char, it would be negative and give a wrong character.
    for (unsigned char byte : bytes)
        text += wxUniChar(static_cast<unsigned>(byte));
    return text;
}

} // namespace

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
    const wxString utf8(bytes.data(), wxConvUTF8, bytes.size());
    // Empty input has already returned, so an empty result here means that the bytes are not valid
    // UTF-8.
    if (!utf8.empty())
        return utf8;
    return FromLatin1(bytes);
}
