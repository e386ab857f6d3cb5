#pragma once

#include "app/Settings.h"
#include "weather/export/OutputEncoding.h"
#include "weather/send/SendAddress.h"

#include <cstddef>
#include <string>

// RadioText holds 64 characters: an encoder's default cut.
constexpr std::size_t kEncoderTextLength = 64;

// The text on one line: line ends, tabs and runs of blanks become single
// spaces, none at either end.
std::u32string AsOneLine(const std::u32string& text);

// The text cut to `maxLength` characters (0: not cut), at the last space
// within the limit where there is one, else at the limit.
std::u32string CutAtWord(const std::u32string& text, std::size_t maxLength);

// What goes to a target for a rendered text.
struct SendPayload {
    // tcp/udp: the command, the text in the encoding, CR LF. Icecast: the
    // title in UTF-8 (plain ASCII when the encoding is "ascii").
    std::string bytes;
    std::u32string text; // the text sent, after the cut, as characters
    bool replacedCharacters = false; // some character went as "?"
};

// The limit an output sets: its maxLength, or the target's default.
std::size_t SendLengthLimit(const OutputSettings& output, const SendAddress& address);

SendPayload MakeSendPayload(const std::u32string& rendered, const OutputSettings& output,
    const SendAddress& address, OutputEncoding encoding);
