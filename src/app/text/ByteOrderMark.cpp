/*
 * Compares the start of the bytes with a table of marks, in table order, and returns the first
 * match's encoding and length.
 */
#include "app/text/ByteOrderMark.h"

namespace {

struct KnownMark {
    const char* bytes;
    // Kept apart because the UTF-32 marks hold zero bytes, where a C string would end.
    std::size_t length;
    MarkedEncoding encoding;
};

// UTF-32 LE's mark begins with UTF-16 LE's, so it comes first.
const KnownMark kMarks[] = {
    { "\xFF\xFE\x00\x00", 4, MarkedEncoding::Utf32LE },
    { "\x00\x00\xFE\xFF", 4, MarkedEncoding::Utf32BE },
    { "\xEF\xBB\xBF", 3, MarkedEncoding::Utf8 },
    { "\xFF\xFE", 2, MarkedEncoding::Utf16LE },
    { "\xFE\xFF", 2, MarkedEncoding::Utf16BE },
};

} // namespace

ByteOrderMark DetectByteOrderMark(const std::string& bytes)
{
    for (const KnownMark& mark : kMarks) {
        if (bytes.size() >= mark.length
            && bytes.compare(0, mark.length, mark.bytes, mark.length) == 0)
            return { mark.encoding, mark.length };
    }
    // Empty input ends here too: None, length 0.
    return {};
}
