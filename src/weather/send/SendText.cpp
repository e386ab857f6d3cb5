/*
 * Prepares rendered text for sending, as the bytes that go to the target. MakeSendPayload first
 * flattens the text to one line, then cuts it to the limit, and encodes it last, so lengths count
 * code points and not bytes. Encoders get their command in front and a line end behind; Icecast
 * gets the title alone.
 */
#include "weather/send/SendText.h"

#include "app/text/Utf8Text.h"

namespace {

bool IsBlank(char32_t c)
{
    return c <= 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xA0 || c == 0x2028 || c == 0x2029;
}

} // namespace

// Each run of blanks becomes one space and none stays at either end: "  Rain\r\n 21 " gives "Rain
// 21".
std::u32string AsOneLine(const std::u32string& text)
{
    std::u32string line;
    for (const char32_t c : text) {
        if (!IsBlank(c))
            line += c;
        else if (!line.empty() && line.back() != U' ')
            line += U' ';
    }
    while (!line.empty() && line.back() == U' ')
        line.pop_back();
    return line;
}

std::u32string CutAtWord(const std::u32string& text, std::size_t maxLength)
{
    // Zero means no limit, which is what SendLengthLimit gives for Icecast by default.
    if (maxLength == 0 || text.size() <= maxLength)
        return text;
    std::size_t cut = maxLength;
    // A space right after the limit ends a whole word at the limit.
    if (text[maxLength] != U' ') {
        // "Rain today" cut at 6 goes back to the space at 4 and keeps "Rain". A first word longer
        // than the limit has no such space and is cut mid-word.
        const std::size_t space = text.rfind(U' ', maxLength - 1);
        if (space != std::u32string::npos && space > 0)
            cut = space;
    }
    std::u32string kept = text.substr(0, cut);
    while (!kept.empty() && kept.back() == U' ')
        kept.pop_back();
    return kept;
}

std::size_t SendLengthLimit(const OutputSettings& output, const SendAddress& address)
{
    // Zero set by the user counts as a choice and lifts the limit, even for an encoder; only a
    // negative value falls to the default.
    if (output.maxLength >= 0)
        return static_cast<std::size_t>(output.maxLength);
    return address.IsEncoder() ? kEncoderTextLength : 0;
}

SendPayload MakeSendPayload(const std::u32string& rendered, const OutputSettings& output,
    const SendAddress& address, OutputEncoding encoding)
{
    SendPayload payload;
    // The limit covers the text alone; the command is added later and not counted.
    payload.text = CutAtWord(AsOneLine(rendered), SendLengthLimit(output, address));
    if (!address.IsEncoder()) {
        // Icecast takes UTF-8 titles.
        const OutputEncoding title
            = encoding == OutputEncoding::Ascii ? OutputEncoding::Ascii : OutputEncoding::Utf8;
        const EncodedOutput encoded = EncodeOutput(payload.text, title, OutputLineEnd::CrLf);
        payload.bytes = encoded.bytes;
        payload.replacedCharacters = encoded.replacedCharacters;
        return payload;
    }
    // The command is taken as written, bar a line end that would split it.
    std::u32string command;
    for (const char32_t c : ToCodePoints(output.command)) {
        if (c != U'\r' && c != U'\n')
            command += c;
    }
    // A byte-order mark has no place inside a command line.
    const OutputEncoding wire
        = encoding == OutputEncoding::Utf8Bom ? OutputEncoding::Utf8 : encoding;
    const EncodedOutput encoded = EncodeOutput(command + payload.text, wire, OutputLineEnd::CrLf);
    payload.bytes = encoded.bytes + "\r\n";
    payload.replacedCharacters = encoded.replacedCharacters;
    return payload;
}
