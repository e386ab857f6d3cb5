// Windows: the export file while playout software keeps reading it. A reader
// thread opens the file without delete sharing (as many INI readers do),
// reads it whole and closes it, in a tight loop, while 1000 updates replace
// it. Prints how many reads were empty or cut (goal: none) and how long each
// replace took (goal: every one within 2 s, none left busy).
#include "bench/BenchSupport.h"
#include "support/ScratchFolder.h"
#include "weather/export/ExportWriter.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/msw/wrapwin.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

const int kUpdates = 1000;
const double kGoalSeconds = 2.0;

struct ReaderCounts {
    std::atomic<long> reads { 0 };
    std::atomic<long> partial { 0 }; // empty, cut or mixed
    std::atomic<long> openFailures { 0 }; // could not open at that moment
};

// Opens without FILE_SHARE_DELETE, reads to the end, closes.
bool ReadWhole(const wxString& path, std::string& bytes)
{
    const HANDLE file = ::CreateFileW(path.wc_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bytes.clear();
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(file);
    return true;
}

Observation Sample(int i)
{
    Observation o;
    o.stationFound = true;
    o.location = wxString::FromUTF8(i % 2 ? "Madrid, Retiro"
                                          : "Almer\xC3\xAD"
                                            "a");
    o.observationPoint = o.location;
    o.temperatureDecimals = i % 2 ? "-3,2" : "22,6";
    o.temperature = i % 2 ? "-3" : "23";
    o.humidity = "58";
    o.wind = "11,5";
    o.windDirection = "E";
    o.observationTime = "25/05/2024 14:00";
    return o;
}

} // namespace

int main()
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    wxLog::SetLogLevel(wxLOG_FatalError);

    ScratchFolder folder;
    const wxString target = folder.File("weather.ini");
    const std::string contents[] = { ExportFileBytes(Sample(0)), ExportFileBytes(Sample(1)) };
    if (WriteExportFile(Sample(0), true, target).result != ExportResult::Written) {
        std::printf("ERROR: cannot write %s\n", static_cast<const char*>(target.utf8_str()));
        return 1;
    }

    ReaderCounts counts;
    std::atomic<bool> done { false };
    std::thread reader([&] {
        std::string seen;
        while (!done) {
            if (!ReadWhole(target, seen)) {
                ++counts.openFailures;
                continue;
            }
            ++counts.reads;
            if (seen != contents[0] && seen != contents[1])
                ++counts.partial;
        }
    });

    std::vector<double> times;
    int written = 0, busy = 0, other = 0, late = 0;
    const double total = TimeSeconds([&] {
        for (int i = 0; i < kUpdates; ++i) {
            ExportResult result = ExportResult::Failed;
            const double seconds = TimeSeconds(
                [&] { result = WriteExportFile(Sample(i + 1), true, target).result; });
            times.push_back(seconds);
            written += result == ExportResult::Written;
            busy += result == ExportResult::Busy;
            other += result != ExportResult::Written && result != ExportResult::Busy;
            late += seconds > kGoalSeconds;
        }
    });
    done = true;
    reader.join();

    const Summary s = Summarise(times);
    std::printf("Export file replaced while a reader without delete sharing loops on it\n");
    std::printf("  updates %d: replaced %d, busy %d, other %d; total %.1f s\n", kUpdates, written,
        busy, other, total);
    std::printf("  per update: median %.2f ms, p90 %.2f ms, max %.2f ms; over 2 s: %d\n",
        s.median * 1000, s.p90 * 1000, s.max * 1000, late);
    std::printf("  reader: %ld whole reads, %ld empty or cut reads, %ld opens refused\n",
        counts.reads.load(), counts.partial.load(), counts.openFailures.load());
    const bool goal = counts.partial == 0 && written == kUpdates && late == 0;
    std::printf("  goal (no partial read, every update replaced within 2 s): %s\n", Verdict(goal));
    return 0;
}
