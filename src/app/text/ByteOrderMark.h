#pragma once

#include <cstddef>
#include <string>

// The encoding a text file announces with a byte-order mark, if any. Used by
// every reader of files that people may save from any editor.
enum class MarkedEncoding { None, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct ByteOrderMark {
    MarkedEncoding encoding = MarkedEncoding::None;
    std::size_t length = 0; // bytes of the mark itself
};

ByteOrderMark DetectByteOrderMark(const std::string& bytes);
