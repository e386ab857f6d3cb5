#include "weather/source/TextDecoding.h"

#include "app/text/Utf8Text.h"

#include <string>

namespace {

// Windows-1252 0x80 to 0x9F. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their Latin-1 control code, as Windows
// itself maps them, so no byte of the line is lost.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Writes one code point, as a surrogate pair where wchar_t has 16 bits.
wchar_t* PutCodePoint(wchar_t* out, char32_t cp)
{
    if (sizeof(wchar_t) == 2 && cp > 0xFFFF) {
        cp -= 0x10000;
        *out++ = static_cast<wchar_t>(0xD800 + (cp >> 10));
        *out++ = static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    } else {
        *out++ = static_cast<wchar_t>(cp);
    }
    return out;
}

const size_t kInvalid = static_cast<size_t>(-1);

// Strict UTF-8 (see ReadUtf8Sequence). Returns the number of characters
// written, or kInvalid.
size_t DecodeUtf8Into(const std::string& bytes, wchar_t* const begin)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    wchar_t* out = begin;
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        // Runs of ASCII are most of any line: find the run, then widen it in
        // one simple loop the compiler can vectorise.
        size_t end = i;
        while (end < size && p[end] < 0x80)
            ++end;
        for (; i < end; ++i)
            *out++ = static_cast<wchar_t>(p[i]);
        if (i == size)
            break;
        char32_t cp = 0;
        const size_t length = ReadUtf8Sequence(p + i, size - i, cp);
        if (length == 0)
            return kInvalid;
        out = PutCodePoint(out, cp);
        i += length;
    }
    return out - begin;
}

// Every byte's character, built once from the table above.
struct Cp1252Table {
    char16_t characters[256];
    constexpr Cp1252Table()
        : characters()
    {
        for (int byte = 0; byte < 256; ++byte)
            characters[byte] = byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80]
                                                            : static_cast<char16_t>(byte);
    }
};
constexpr Cp1252Table kCp1252;

size_t DecodeCp1252(const std::string& bytes, wchar_t* out)
{
    for (const char c : bytes)
        *out++ = static_cast<wchar_t>(kCp1252.characters[static_cast<unsigned char>(c)]);
    return bytes.size();
}

} // namespace

wxString DecodeAgencyLine(const std::string& bytes)
{
    // A line never has more characters than bytes, even with surrogate
    // pairs. Agency lines are short: decode those on the stack, so the
    // string's own allocation is the only one.
    wchar_t shortLine[512];
    std::wstring longLine;
    wchar_t* out = shortLine;
    if (bytes.size() > sizeof shortLine / sizeof shortLine[0]) {
        longLine.resize(bytes.size());
        out = &longLine[0];
    }
    size_t length = DecodeUtf8Into(bytes, out);
    if (length == kInvalid)
        length = DecodeCp1252(bytes, out);
    return wxString(out, length);
}
