// Figures for the weather path, printed section by section. Not a test: the
// numbers depend on the machine. Build the calyra_bench target in a release
// configuration and run it by hand.
#include "weather/Observation.h"
#include "weather/ObservationParser.h"
#include "weather/TextDecoding.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kLastStation = "Zarzalejo, Estaci\xF3n";

// An agency-like body in ISO-8859-1 of at least the given size, with the
// wanted station as its very last row.
std::string MakeBody(size_t bytes)
{
    std::string body = "\"Comunidad de Madrid\"\r\n"
                       "Actualizado: 25/05/2024 14:00 hora oficial\r\n"
                       "Fecha y hora: 25/05/2024 14:20\r\n"
                       "\r\n"
                       "\"Estaci\xF3n\",\"Fecha\",\"Temperatura (\xBA"
                       "C)\",\"Viento\",\"Direcci\xF3n\",\"Racha\",\"Direcci\xF3n de racha\","
                       "\"Precipitaci\xF3n\",\"Presi\xF3n\",\"Tendencia\",\"Humedad\"\r\n";
    body.reserve(bytes + 256);
    char row[256];
    for (unsigned n = 0; body.size() < bytes; ++n) {
        std::snprintf(row, sizeof row,
            "\"Estaci\xF3n n\xBA %u, Sierra\",\"25/05/2024 14:00\",\"%u.%u\",\"%u\","
            "\"NO\",\"%u\",\"NO\",\"0.0\",\"1015.%u\",\"-0.4\",\"%u\"\r\n",
            n, n % 40, n % 10, n % 60, n % 90, n % 10, n % 100);
        body += row;
    }
    body += "\"";
    body += kLastStation;
    body += "\",\"25/05/2024 14:00\",\"12.5\",\"15\",\"SO\",\"24\",\"SO\",\"0.0\",\"1015.2\","
            "\"-0.4\",\"62\"\r\n";
    return body;
}

// Hands each line to the sink as a fresh string without its line end, the
// way the download does; stops when the sink returns false.
void SplitLines(const std::string& body, const std::function<bool(const std::string&)>& sink)
{
    std::string line;
    const size_t size = body.size();
    size_t start = 0;
    while (start < size) {
        size_t end = start;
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

double MedianSeconds(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename Work> double TimeSeconds(Work work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Decode and parse over the whole body beside a plain split of the same bytes.
void ParseThroughputSection()
{
    const size_t kBodyBytes = 10 * 1000 * 1000;
    const int kRuns = 15;
    const std::string body = MakeBody(kBodyBytes);
    const double megabytes = body.size() / 1e6;
    const wxString station = DecodeAgencyLine(kLastStation);

    std::vector<double> splitTimes;
    std::vector<double> parseTimes;
    size_t checksum = 0;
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

    const double splitRate = megabytes / MedianSeconds(splitTimes);
    const double parseRate = megabytes / MedianSeconds(parseTimes);
    std::printf(
        "== Parse throughput (%.1f MB body, station last, median of %d) ==\n", megabytes, kRuns);
    std::printf("plain line split:        %8.1f MB/s\n", splitRate);
    std::printf("decode + parse:          %8.1f MB/s\n", parseRate);
    std::printf("split / parse ratio:     %8.2f (goal: at most 3)\n", splitRate / parseRate);
    std::printf("station found:           %s\n", found ? "yes" : "NO");
    std::printf("(checksum %zu)\n\n", checksum);
}

} // namespace

int main()
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    ParseThroughputSection();
    // Further sections (HTTP figures) follow here, each printing its own block.
    return 0;
}
