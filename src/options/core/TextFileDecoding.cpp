#include "options/core/TextFileDecoding.h"

#include <wx/strconv.h>

#include <cstring>

namespace {

bool HasMark(const std::string& bytes, const char* mark, size_t length)
{
    return bytes.size() >= length && std::memcmp(bytes.data(), mark, length) == 0;
}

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
    for (unsigned char byte : bytes)
        text += wxUniChar(static_cast<unsigned>(byte));
    return text;
}

} // namespace

wxString DecodeTextFile(const std::string& bytes)
{
    // UTF-32LE's mark begins with UTF-16LE's, so it is tested first.
    if (HasMark(bytes, "\xFF\xFE\x00\x00", 4))
        return Convert(bytes, 4, wxMBConvUTF32LE());
    if (HasMark(bytes, "\x00\x00\xFE\xFF", 4))
        return Convert(bytes, 4, wxMBConvUTF32BE());
    if (HasMark(bytes, "\xEF\xBB\xBF", 3))
        return Convert(bytes, 3, wxConvUTF8);
    if (HasMark(bytes, "\xFF\xFE", 2))
        return Convert(bytes, 2, wxMBConvUTF16LE());
    if (HasMark(bytes, "\xFE\xFF", 2))
        return Convert(bytes, 2, wxMBConvUTF16BE());

    if (bytes.empty())
        return wxString();
    const wxString utf8(bytes.data(), wxConvUTF8, bytes.size());
    if (!utf8.empty())
        return utf8;
    return FromLatin1(bytes);
}
