// Decode and parse over a 10 MB body with the station last, beside a plain
// split of the same bytes in the same run.
#include "bench/BenchSupport.h"
#include "bench/Benchmarks.h"
#include "weather/Observation.h"
#include "weather/source/ObservationParser.h"
#include "weather/source/TextDecoding.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const double kMaxRatio = 3.0;

// An agency-like body of at least the given size with the wanted station as
// its very last row.
std::string MakeBody(std::size_t bytes)
{
    std::string body = AgencyHead();
    body.reserve(bytes + 256);
    for (unsigned n = 0; body.size() < bytes; ++n)
        body += AgencyRow(n);
    body += AgencyStationRow(kBenchStation);
    return body;
}

// Hands each line to the sink as a fresh string without its line end, the
// way the download does; stops when the sink returns false.
void SplitLines(const std::string& body, const std::function<bool(const std::string&)>& sink)
{
    std::string line;
    const std::size_t size = body.size();
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && body[end] != '\n' && body[end] != '\r')
            ++end;
        line.assign(body, start, end - start);
        if (!sink(line))
            return;
        if (end < size && body[end] == '\r' && end + 1 < size && body[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

} // namespace

bool ParseThroughputSection()
{
    const std::size_t kBodyBytes = 10 * 1000 * 1000;
    const int kRuns = 15;
    const std::string body = MakeBody(kBodyBytes);
    const double megabytes = body.size() / 1e6;
    const wxString station = DecodeAgencyLine(kBenchStation);

    std::vector<double> splitTimes;
    std::vector<double> parseTimes;
    std::size_t checksum = 0;
    bool found = true;
    for (int run = 0; run < kRuns; ++run) {
        splitTimes.push_back(TimeSeconds([&] {
            SplitLines(body, [&](const std::string& line) {
                checksum += line.size();
                return true;
            });
        }));
        parseTimes.push_back(TimeSeconds([&] {
            Observation observation;
            ObservationParser parser(observation, station);
            SplitLines(
                body, [&](const std::string& line) { return parser.Feed(DecodeAgencyLine(line)); });
            found = found && observation.stationFound && observation.temperature == "13";
        }));
    }

    const double splitRate = megabytes / Summarise(splitTimes).median;
    const double parseRate = megabytes / Summarise(parseTimes).median;
    const double ratio = splitRate / parseRate;
    std::printf("== 3. Parse throughput: %.1f MB body, station last ==\n", megabytes);
    std::printf("Timed in-process, median of %d runs each, same bytes in the same run.\n", kRuns);
    std::printf("  plain line split:      %8.1f MB/s\n", splitRate);
    std::printf("  decode + parse:        %8.1f MB/s\n", parseRate);
    std::printf("  split / parse:         %8.2f   goal: at most %.0f   %s\n", ratio, kMaxRatio,
        Verdict(ratio <= kMaxRatio));
    std::printf("  (checksum %zu)\n", checksum);
    if (!found)
        std::printf("  ERROR: the parser did not find the station with 13 degrees\n");
    std::printf("\n");
    return found;
}
