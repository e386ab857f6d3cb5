/*
 * Assembles lines from byte pieces. Feed cuts at line ends, Append gathers the bytes in m_line,
 * and EndLine hands them to the sink; the flags carry an unfinished line, or a CR awaiting its LF,
 * into the next Feed.
 */
#include "weather/http/LineSplitter.h"

#include <algorithm>

LineSplitter::LineSplitter(std::size_t maxLineLength)
    : m_maxLineLength(maxLineLength)
{
}

bool LineSplitter::Feed(const char* data, std::size_t size, const LineSink& sink)
{
    const char* pos = data;
    const char* const end = data + size;
    while (pos != end && !m_stopped) {
        // After "a\r", a next piece "\nb" loses its LF here; otherwise it would count as an extra
        // empty line.
        if (m_afterCr) {
            m_afterCr = false;
            if (*pos == '\n') {
                ++pos;
                continue;
            }
        }
        const char* lineEnd = std::find_if(pos, end, [](char c) { return c == '\n' || c == '\r'; });
        Append(pos, lineEnd);
        if (lineEnd == end)
            break;
        m_afterCr = *lineEnd == '\r';
        pos = lineEnd + 1;
        if (!EndLine(sink))
            m_stopped = true;
    }
    return !m_stopped;
}

bool LineSplitter::Finish(const LineSink& sink)
{
    if (!m_stopped && m_lineStarted && !EndLine(sink))
        m_stopped = true;
    return !m_stopped;
}

bool LineSplitter::EndLine(const LineSink& sink)
{
    const bool deliver = !m_overlong;
    m_endedALine = true;
    m_lineStarted = false;
    m_overlong = false;
    // An overlong line ends here without reaching the sink, and reading goes on.
    if (!deliver)
        return true;
    const bool goOn = sink(m_line);
    m_line.clear();
    return goOn;
}

void LineSplitter::Append(const char* begin, const char* end)
{
    if (begin == end)
        return;
    m_lineStarted = true;
    if (m_overlong)
        return;
    const auto length = static_cast<std::size_t>(end - begin);
    // Subtracting cannot wrap, since m_line never outgrows the cap.
    if (length > m_maxLineLength - m_line.size()) {
        m_overlong = true;
        std::string().swap(m_line); // give the memory back
        return;
    }
    m_line.append(begin, length);
}
