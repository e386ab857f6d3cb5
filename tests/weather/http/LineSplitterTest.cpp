/*
 * Checks how LineSplitter turns chunks of bytes into lines, whatever the chunk borders and the mix
 * of LF, CR LF and lone CR. Split drives it as a download would: Feed for each chunk, then one
 * Finish to hand over a last line without a line end. The other tests call Feed themselves to look
 * at early stopping and at the state left after the last chunk.
 */
#include "weather/http/LineSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The sink accepts each line, so the result holds what the splitter delivers for the whole input.
// Finish has to come after the last chunk, or "a\r\nlast" would give only "a".
Lines Split(const std::vector<std::string>& chunks, std::size_t maxLineLength)
{
    Lines lines;
    LineSplitter splitter(maxLineLength);
    const LineSink sink = [&](const std::string& line) {
        lines.push_back(line);
        return true;
    };
    for (const auto& chunk : chunks)
        splitter.Feed(chunk.data(), chunk.size(), sink);
    splitter.Finish(sink);
    return lines;
}

struct SplitCase {
    const char* name;
    std::vector<std::string> chunks;
    std::size_t maxLineLength;
    Lines expected;
};

const std::size_t kNoCap = LineSplitter::kDefaultMaxLineLength;

// A CR ends its line at once, and an LF right after it belongs to it even in the next chunk: "a\r"
// then "\nb\r\n" gives two lines, not three. The cap counts the bytes without the line end, so at
// 4 "abcd" is kept and "abcde" is dropped whole, not shortened. The raw bytes are given with their
// length because they contain a zero.
const SplitCase kSplitCases[] = {
    { "LfLines", { "a\nb\n" }, kNoCap, { "a", "b" } },
    { "LineAcrossChunks", { "ab", "c\nd", "e\n" }, kNoCap, { "abc", "de" } },
    { "CrLfSplitAcrossChunks", { "a\r", "\nb\r\n" }, kNoCap, { "a", "b" } },
    { "LoneCrEndsLine", { "a\rb\r\rc" }, kNoCap, { "a", "b", "", "c" } },
    { "CrAtChunkEndThenText", { "a\r", "b" }, kNoCap, { "a", "b" } },
    { "CrAtChunkEndThenCr", { "a\r", "\rb" }, kNoCap, { "a", "", "b" } },
    { "LastLineWithoutLineEnd", { "a\r\nlast" }, kNoCap, { "a", "last" } },
    { "FinalCrAddsNoLine", { "a\r" }, kNoCap, { "a" } },
    { "EmptyLinesKept", { "\n\r\n\r" }, kNoCap, { "", "", "" } },
    { "EmptyChunksIgnored", { "", "a", "", "\n" }, kNoCap, { "a" } },
    { "NoInput", {}, kNoCap, {} },
    { "LineAtCapKept", { "abcd\nx\n" }, 4, { "abcd", "x" } },
    { "OverlongLineDropped", { "abcde\nok\n" }, 4, { "ok" } },
    { "OverlongAcrossChunksDropped", { "ab", "cd", "e", "fg\r", "\nok" }, 4, { "ok" } },
    { "OverlongLastLineDropped", { "ok\nabcde" }, 4, { "ok" } },
    { "RawBytesUntouched", { std::string("\xF3\x00\xBA\n", 4) }, kNoCap,
        { std::string("\xF3\x00\xBA", 3) } },
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineSplitterCases : public ::testing::TestWithParam<SplitCase> { };

TEST_P(LineSplitterCases, Splits)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(c.expected, Split(c.chunks, c.maxLineLength));
}

INSTANTIATE_TEST_SUITE_P(, LineSplitterCases, ::testing::ValuesIn(kSplitCases),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// Wherever the pieces are cut, the lines are the same.
TEST(LineSplitter, EveryCutGivesTheSameLines)
{
    // The text holds each kind of line end plus the awkward neighbours: "\n\r\n" and "\r\r\n" each
    // make one empty line. Cuts run from 0 to the full size, so an empty first and last chunk are
    // covered, as is a cut inside each CR LF.
    const std::string text = "one\r\ntwo\rthree\n\r\nfour\r\r\nfive";
    const Lines expected = { "one", "two", "three", "", "four", "", "five" };
    ASSERT_EQ(expected, Split({ text }, kNoCap));
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(expected, Split({ text.substr(0, cut), text.substr(cut) }, kNoCap)) << cut;
    // One byte per chunk puts a border at each possible place at once, where the loop above tries
    // a single cut.
    std::vector<std::string> bytes;
    for (char c : text)
        bytes.emplace_back(1, c);
    EXPECT_EQ(expected, Split(bytes, kNoCap));
}

TEST(LineSplitter, StopsWhenTheSinkSaysSo)
{
    Lines lines;
    LineSplitter splitter;
    const LineSink sink = [&](const std::string& line) {
        lines.push_back(line);
        return line != "stop";
    };
    const std::string first = "a\nstop\nb\n";
    const std::string second = "c\nd";
    // The refusal is remembered. The "b" in the same chunk is not delivered, and later calls to
    // Feed and Finish return false without reaching the sink again.
    EXPECT_FALSE(splitter.Feed(first.data(), first.size(), sink));
    EXPECT_FALSE(splitter.Feed(second.data(), second.size(), sink));
    EXPECT_FALSE(splitter.Finish(sink));
    EXPECT_EQ(Lines({ "a", "stop" }), lines);
}

} // namespace

// A download asks this at the end: bytes after the last line end mean the
// body was cut inside a line.
TEST(LineSplitter, KnowsWhenInputEndsInsideALine)
{
    const std::pair<std::string, bool> cases[] = {
        { "", false }, { "a\r\n", false }, { "a\r", false }, // a lone CR ends the line
        { "a\n", false }, { "a\r\nlast", true }, { "\"Station\",\"5", true },
        { "abcdefgh", true }, // longer than the cap, dropped, still inside it
    };
    const LineSink sink = [](const std::string&) { return true; };
    for (const auto& c : cases) {
        // Finish is not called: the question is asked of the state that Feed leaves. The cap of 4
        // makes "abcdefgh" overlong, so being inside a line must not depend on any of its text
        // having been kept.
        LineSplitter splitter(4);
        splitter.Feed(c.first.data(), c.first.size(), sink);
        EXPECT_EQ(c.second, splitter.InMidLine()) << c.first;
    }
}
