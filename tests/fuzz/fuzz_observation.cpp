// The agency's CSV body as a download reads it: cut into lines as it arrives
// in pieces of any size (a last line without its line end may be cut, so it
// is never read), each line decoded and read for one station.
#include "FuzzSupport.h"

#include "weather/http/LineSplitter.h"
#include "weather/source/ObservationParser.h"
#include "weather/source/TextDecoding.h"

#include <algorithm>
#include <vector>

namespace {

// Small, so that inputs of fuzzing size also take the overlong-line path.
constexpr std::size_t MaxLine = 200;

std::vector<std::string> Lines(const std::string& body, std::size_t piece)
{
    std::vector<std::string> lines;
    const LineSink keep = [&lines](const std::string& line) {
        lines.push_back(line);
        return true;
    };
    LineSplitter splitter(MaxLine);
    for (std::size_t at = 0; at < body.size(); at += piece)
        splitter.Feed(body.data() + at, std::min(piece, body.size() - at), keep);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSetUp();
    if (size == 0)
        return 0;
    // The first byte chooses the size of the pieces, the first line names
    // the station, the rest is the body.
    const std::size_t piece = 1 + data[0] % 16;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t newline = input.find('\n');
    const std::string station = newline == std::string::npos ? "" : input.substr(0, newline);
    const std::string body = newline == std::string::npos ? input : input.substr(newline + 1);

    const std::vector<std::string> lines = Lines(body, body.size() + 1);
    FuzzCheck(lines == Lines(body, piece), "the lines do not depend on how the body is cut");
    for (const std::string& line : lines) {
        FuzzCheck(line.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
        FuzzCheck(line.size() <= MaxLine, "an overlong line is dropped");
    }

    Observation observation;
    ObservationParser parser(observation, DecodeAgencyLine(station));
    for (const std::string& line : lines) {
        if (!parser.Feed(DecodeAgencyLine(line)))
            break;
    }
    WholeDegrees(observation.temperatureDecimals);
    return 0;
}
