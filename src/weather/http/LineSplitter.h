#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Gets each line as raw bytes, without its line end. Returning false stops
// reading; the rest of the input is not looked at.
using LineSink = std::function<bool(const std::string& line)>;

// Cuts bytes that arrive in pieces of any size into lines. A line ends at LF,
// CR LF or a lone CR, also when the CR and the LF arrive in different pieces.
// A line longer than the cap is dropped without being kept, so a hostile body
// cannot take the memory; the next line is read as usual.
class LineSplitter {
public:
    static constexpr std::size_t kDefaultMaxLineLength = 1024 * 1024;

    explicit LineSplitter(std::size_t maxLineLength = kDefaultMaxLineLength);

    // Hands every line completed by these bytes to the sink. Returns false
    // once the sink has asked to stop; later calls then deliver nothing.
    bool Feed(const char* data, std::size_t size, const LineSink& sink);

    // The input is complete: a last line without a line end is delivered.
    // Only for input known to be whole; a download never calls it, since a
    // line without its end may be cut.
    bool Finish(const LineSink& sink);

    // Bytes of a line have arrived, but not its line end.
    bool InMidLine() const { return m_lineStarted && !m_stopped; }
    // At least one line end has arrived.
    bool EndedALine() const { return m_endedALine; }

private:
    bool EndLine(const LineSink& sink);
    void Append(const char* begin, const char* end);

    std::size_t m_maxLineLength;
    std::string m_line;
    bool m_lineStarted = false; // bytes since the last line end
    bool m_overlong = false; // the current line is being dropped
    bool m_afterCr = false; // an LF next belongs to the CR before it
    bool m_stopped = false;
    bool m_endedALine = false;
};
