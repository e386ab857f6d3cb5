/*
 * Turns a template's bytes into text, through its byte-order mark when it has a UTF-16 or UTF-32
 * one, else by splitting the bytes where valid UTF-8 ends.
 */
#include "weather/report/TemplateDecoding.h"

#include "app/text/ByteOrderMark.h"
#include "app/text/TextFileDecoding.h"
#include "app/text/Utf8Text.h"

wxString DecodeTemplateBytes(const std::string& bytes)
{
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    wxString text;
    if (mark.encoding != MarkedEncoding::Utf8 && DecodeMarkedText(bytes, text))
        return text;
    // The longest valid UTF-8 beginning, then ISO-8859-1 to the end.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t i = mark.length;
    while (i < size) {
        char32_t c = 0;
        const size_t length = ReadUtf8Sequence(p + i, size - i, c);
        // The split is final: in "caf", 0xE9, space, i stops at 3 and the rest is read as
        // ISO-8859-1.
        if (length == 0)
            break;
        i += length;
    }
    return wxString::FromUTF8(bytes.data() + mark.length, i - mark.length)
        + DecodeLatin1(bytes.data() + i, size - i);
}
