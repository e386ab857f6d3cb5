// Time from the station's row reaching the parser to the export file
// replaced: the rest of one update once its row has arrived.
#include "app/Settings.h"
#include "bench/BenchSupport.h"
#include "bench/Benchmarks.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "weather/export/ExportWriter.h"
#include "weather/source/ObservationDownload.h"
#include "weather/source/RegionFileSource.h"
#include "weather/report/ReportRenderer.h"
#include "weather/source/TextDecoding.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// In seconds, like every sample here; Ms converts only for printing.
const double kGoalSeconds = 0.005;
const int kRuns = 100;
const unsigned kRowsAround = 40; // rows before and after the station, as in a region's file
const char* const kLocale = "es_ES";

double Ms(double seconds)
{
    return seconds * 1000;
}

void PrintTimes(const char* label, const std::vector<double>& samples)
{
    const Summary s = Summarise(samples);
    std::printf("  %-22s median %6.2f ms, p90 %6.2f ms, max %6.2f ms\n", label, Ms(s.median),
        Ms(s.p90), Ms(s.max));
}

// One entry per successful run, at the same index in all four. Within a run, download, render and
// exportWrite add up to total, but their medians need not add up to its median.
struct Phases {
    std::vector<double> total; // row seen -> export written
    std::vector<double> download; // row seen -> download returned
    std::vector<double> render;
    std::vector<double> exportWrite;
};

// One update as a round does it (the region source's download and parse,
// render, export), with
// the moment the station's line reached the parser noted. False when a step
// did not do its job, with what went wrong in problem.
bool TimedUpdate(
    const Settings& settings, const ServerConfig& config, Phases& phases, const char*& problem)
{
    BenchClock::time_point rowSeen;
    bool rowWasSeen = false;
    // Passed to RegionFileSource in place of its own fetcher, so the source's parsing still runs
    // while this wrapper watches the lines go by.
    const ObservationFetcher fetch
        = [&](const ObservationRequest& request, const LineSink& sink, DownloadStatus* status) {
              return FetchObservationLines(
                  request,
                  [&](const std::string& line) {
                      // Read before the sink is called, so that the time spent parsing the
                      // station's row counts. It is taken for each line, as only the sink's answer
                      // tells which line was the wanted one.
                      const BenchClock::time_point seen = BenchClock::now();
                      const bool more = sink(line); // false: this was the station's row
                      if (!more) {
                          rowSeen = seen;
                          rowWasSeen = true;
                      }
                      // The sink's answer is handed on unchanged, because it is what tells the
                      // download to stop.
                      return more;
                  },
                  status);
          };
    SourceRequest request;
    request.settings = settings;
    request.server = config;
    request.acceptLanguage = kLocale;
    request.timeout = std::chrono::seconds(10);
    const Observation observation = RegionFileSource(fetch).Fetch(request).observation;
    // Each clock reading ends one step and begins the next, so no time falls between the phases.
    const BenchClock::time_point downloaded = BenchClock::now();
    const wxString page = RenderReport(observation, kLocale);
    const BenchClock::time_point rendered = BenchClock::now();
    const ExportResult result
        = WriteExportFile(observation, settings.exportEnable, settings.exportFile).result;
    // Taken before the checks below, which keeps them out of the measured time.
    const BenchClock::time_point written = BenchClock::now();

    // Tested in the order the steps run, so the earliest failure is the one named. Without
    // rowWasSeen, rowSeen would still be the clock's epoch and the differences meaningless.
    if (!rowWasSeen || !observation.stationFound)
        problem = "the download did not reach the station's row";
    else if (page.empty())
        problem = "RenderReport gave an empty page";
    else if (result != ExportResult::Written)
        problem = "WriteExportFile did not write the file";
    else
        problem = nullptr;
    // Leaves before anything is stored, so a failed run adds to none of the four vectors.
    if (problem)
        return false;
    phases.total.push_back(SecondsBetween(rowSeen, written));
    phases.download.push_back(SecondsBetween(rowSeen, downloaded));
    phases.render.push_back(SecondsBetween(downloaded, rendered));
    phases.exportWrite.push_back(SecondsBetween(rendered, written));
    return true;
}

// The station is row 41 of 81. The second loop carries on at 40, so no filler row number is
// repeated.
std::string RegionBody()
{
    std::string body = AgencyHead();
    for (unsigned n = 0; n < kRowsAround; ++n)
        body += AgencyRow(n);
    body += AgencyStationRow(kBenchStation);
    for (unsigned n = kRowsAround; n < 2 * kRowsAround; ++n)
        body += AgencyRow(n);
    return body;
}

} // namespace

bool UpdateLatencySection()
{
    std::printf("== 2. Station's row received -> INI file replaced ==\n");
    // Looked up before any run, so a missing archive ends the section with its own message and not
    // as an empty page from RenderReport.
    const wxString archive = FindTemplateArchive();
    if (archive.empty()) {
        std::printf("  ERROR: no %s in the working directory or beside the program\n\n",
            TemplateArchiveName);
        return false;
    }
    TestServer server;
    const std::string body = RegionBody();
    if (!server.IsRunning() || !server.SetBody(body)) {
        std::printf("  ERROR: the loopback server did not start\n\n");
        return false;
    }
    ScratchFolder folder;
    Settings settings;
    settings.region = "28"; // an ordinary 200 answer with Content-Length
    // Decoded by the function meant for the agency's lines, so that the F3 byte in the name
    // becomes a proper character before it is compared.
    settings.station = DecodeAgencyLine(kBenchStation);
    settings.exportEnable = true;
    // All runs share this path. The warm-up leaves a file there, so each timed run replaces one
    // instead of creating it.
    settings.exportFile = folder.File("weather.ini");
    ServerConfig config;
    config.url = server.Url();

    // Takes the first run's samples, which are never printed, so first-time costs stay out of the
    // figures.
    Phases warmUp;
    Phases phases;
    const char* problem = nullptr;
    bool ok = TimedUpdate(settings, config, warmUp, problem);
    // Stops at the first failure, and a failed warm-up skips the loop altogether. In both cases
    // problem still holds the reason printed below.
    for (int run = 0; ok && run < kRuns; ++run)
        ok = TimedUpdate(settings, config, phases, problem);
    if (!ok) {
        std::printf("  ERROR: %s\n\n", problem);
        return false;
    }

    std::printf("The update's own steps, as the worker runs them, against the loopback test\n"
                "server (%zu-byte body, station on row %u of %u), %d runs after one warm-up.\n"
                "Timed from the moment the parser's sink gets the station's line until\n"
                "WriteExportFile returns Written: parsing the row, closing the connection,\n"
                "localising, RenderReport (\"%s\") and the export (temp file, fsync, rename).\n",
        body.size(), kRowsAround + 1, 2 * kRowsAround + 1, kRuns, kLocale);
    // utf8_str returns a buffer object, which cannot go through printf's variable arguments, hence
    // the cast. The buffer lives until the end of the call.
    std::printf("  template archive:      %s\n", static_cast<const char*>(archive.utf8_str()));
    std::printf(
        "  export file:           %s\n", static_cast<const char*>(settings.exportFile.utf8_str()));
    PrintTimes("row -> INI replaced:", phases.total);
    const double median = Summarise(phases.total).median;
    // A missed goal only changes the printed word; the section still returns true.
    std::printf("  goal:                  median under %.0f ms   %s\n", Ms(kGoalSeconds),
        Verdict(median < kGoalSeconds));
    std::printf("  of which, per step:\n");
    PrintTimes("  download returns:", phases.download);
    PrintTimes("  RenderReport:", phases.render);
    PrintTimes("  WriteExportFile:", phases.exportWrite);
    std::printf("\n");
    return true;
}
