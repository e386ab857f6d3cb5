// How much of a 10 MB answer gets into the connection when the station is on
// its first row: the download should close the connection right there.
#include "app/Settings.h"
#include "bench/BenchSupport.h"
#include "bench/Benchmarks.h"
#include "support/TestServer.h"
#include "weather/source/RegionFileSource.h"
#include "weather/source/TextDecoding.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const double kGoalBytes = 256 * 1024;
const int kRuns = 11;

double KiB(double bytes)
{
    return bytes / 1024;
}

// The kernel's receive buffer sizes for TCP (min, default, max), which bound
// what loopback holds in flight; empty where the system does not say.
std::string TcpReceiveBuffers()
{
    std::ifstream file("/proc/sys/net/ipv4/tcp_rmem");
    std::string min, initial, max;
    if (!(file >> min >> initial >> max))
        return "";
    return min + " / " + initial + " / " + max;
}

} // namespace

bool EarlyStopSection()
{
    std::printf("== 1. Bytes sent with the station on the first row of a 10 MB body ==\n");
    TestServer server;
    if (!server.IsRunning() || !server.SetBody(AgencyHead() + AgencyStationRow(kBenchStation))) {
        std::printf("  ERROR: the loopback server did not start\n\n");
        return false;
    }
    Settings settings;
    settings.region = "huge"; // the server follows the body with filler rows up to 10 MB
    settings.station = DecodeAgencyLine(kBenchStation);
    ServerConfig config;
    config.url = server.Url();

    SourceRequest request;
    request.settings = settings;
    request.server = config;
    request.acceptLanguage = "es_ES";
    request.timeout = std::chrono::seconds(10);
    const RegionFileSource source;
    std::vector<double> sent;
    int found = 0;
    for (int run = 0; run < kRuns; ++run) {
        const Observation observation = source.Fetch(request).observation;
        found += observation.stationFound ? 1 : 0;
        sent.push_back(static_cast<double>(server.BytesSent()));
    }
    const Summary bytes = Summarise(sent);

    std::printf(
        "The region source (libcurl, HTTP/1.0) against the loopback test server, %d runs.\n",
        kRuns);
    std::printf("The server offers 10,000,000 bytes and counts what the kernel took from it,\n"
                "headers included, until the client closed the connection.\n");
    std::printf("  server send buffer:    32 KiB asked with SO_SNDBUF (Linux doubles it)\n");
    const std::string receive = TcpReceiveBuffers();
    if (!receive.empty())
        std::printf("  TCP receive buffer:    %s bytes (min / default / max)\n", receive.c_str());
    std::printf("  bytes sent:            median %.0f (%.1f KiB), min %.0f, max %.0f\n",
        bytes.median, KiB(bytes.median), bytes.min, bytes.max);
    std::printf("  goal:                  at most %.0f KiB in every run   %s\n", KiB(kGoalBytes),
        Verdict(bytes.max <= kGoalBytes));
    std::printf("  station found:         %d of %d runs\n", found, kRuns);
    const bool ok = found == kRuns;
    if (!ok)
        std::printf("  ERROR: the station was not found in every run\n");
    std::printf("\n");
    return ok;
}
