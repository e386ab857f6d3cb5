#include "weather/report/TemplateDecoding.h"

#include "app/text/ByteOrderMark.h"
#include "app/text/Utf8Text.h"

#include <cstdint>

namespace {

constexpr char32_t Replacement = 0xFFFD;

std::string Utf8ThenLatin1(const unsigned char* p, size_t size)
{
    std::string out;
    out.reserve(size + size / 8);
    size_t i = 0;
    while (i < size) {
        char32_t c = 0;
        const size_t length = ReadUtf8Sequence(p + i, size - i, c);
        if (length == 0)
            break;
        out.append(reinterpret_cast<const char*>(p + i), length);
        i += length;
    }
    for (; i < size; ++i)
        AppendUtf8(out, p[i]);
    return out;
}

std::string FromUtf16(const unsigned char* p, size_t size, bool bigEndian)
{
    auto unitAt = [&](size_t i) -> char32_t {
        return bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
    };
    std::string out;
    size_t i = 0;
    for (; i + 1 < size; i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < size) {
            const char32_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, unit); // a lone surrogate becomes U+FFFD
    }
    if (i < size)
        AppendUtf8(out, Replacement); // odd trailing byte
    return out;
}

std::string FromUtf32(const unsigned char* p, size_t size, bool bigEndian)
{
    std::string out;
    size_t i = 0;
    for (; i + 3 < size; i += 4) {
        const std::uint32_t c = bigEndian
            ? (std::uint32_t(p[i]) << 24 | p[i + 1] << 16 | p[i + 2] << 8 | p[i + 3])
            : (std::uint32_t(p[i + 3]) << 24 | p[i + 2] << 16 | p[i + 1] << 8 | p[i]);
        AppendUtf8(out, c);
    }
    if (i < size)
        AppendUtf8(out, Replacement);
    return out;
}

} // namespace

wxString DecodeTemplateBytes(const std::string& bytes)
{
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + mark.length;
    const size_t size = bytes.size() - mark.length;
    std::string utf8;
    switch (mark.encoding) {
    case MarkedEncoding::Utf32LE:
        utf8 = FromUtf32(p, size, false);
        break;
    case MarkedEncoding::Utf32BE:
        utf8 = FromUtf32(p, size, true);
        break;
    case MarkedEncoding::Utf16LE:
        utf8 = FromUtf16(p, size, false);
        break;
    case MarkedEncoding::Utf16BE:
        utf8 = FromUtf16(p, size, true);
        break;
    case MarkedEncoding::Utf8:
    case MarkedEncoding::None:
        utf8 = Utf8ThenLatin1(p, size);
        break;
    }
    return wxString::FromUTF8(utf8.data(), utf8.size());
}
