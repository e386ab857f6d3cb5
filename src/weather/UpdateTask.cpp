#include "weather/UpdateTask.h"

#include "weather/ObservationDownload.h"
#include "weather/ReportRenderer.h"

#include <wx/filename.h>

namespace {

// Until the download reports its own reason, tell the cases apart from what
// the observation shows.
FailureReason ReasonOf(const Settings& settings, const Observation& observation)
{
    if (settings.region.empty() || settings.station.empty())
        return FailureReason::NoStation;
    if (!observation.stationFound)
        return FailureReason::StationMissing;
    if (observation.temperature.empty())
        return FailureReason::NoValues;
    return FailureReason::None;
}

// A failure keeps the last good values while they are younger than the
// user's limit. A success "from the future" (the clock was set back) counts
// only as far back as the limit reaches, so stale values cannot stay for long.
bool MayKeepLastGood(const UpdateRequest& request, const wxDateTime& now)
{
    const int limit = request.settings.keepLastGood;
    if (limit <= 0 || !request.lastSuccess.IsValid() || !request.lastGood.stationFound)
        return false;
    const long long age = (now - request.lastSuccess).GetMilliseconds().GetValue();
    const long long window = limit * 60000LL;
    return age < window && age > -window;
}

wxString AbsolutePath(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

ExportOutcome Export(const Observation& observation, const Settings& settings)
{
    ExportOutcome outcome;
    outcome.path = AbsolutePath(settings.exportFile);
    outcome.result = WriteExportFile(observation, settings.exportEnable, settings.exportFile);
    return outcome;
}

} // namespace

UpdateOutcome RunUpdate(const UpdateRequest& request, const std::atomic<bool>* cancel)
{
    const auto started = std::chrono::steady_clock::now();
    const Settings& settings = request.settings;
    UpdateOutcome outcome;
    outcome.observation = DownloadAndParse(
        settings, request.acceptLanguage, request.server, cancel, request.timeout);
    outcome.reason = ReasonOf(settings, outcome.observation);
    if (cancel && cancel->load() && outcome.reason != FailureReason::None)
        outcome.reason = FailureReason::Cancelled;
    outcome.finished = wxDateTime::Now();

    if (outcome.reason == FailureReason::None) {
        outcome.state = UpdateState::Ok;
        outcome.lastSuccess = outcome.finished;
        outcome.lastGood = outcome.observation;
    } else {
        outcome.state = MayKeepLastGood(request, outcome.finished) ? UpdateState::Kept
                                                                   : UpdateState::Failed;
        outcome.lastSuccess = request.lastSuccess;
        outcome.lastGood = request.lastGood;
    }
    const Observation& exported
        = outcome.state == UpdateState::Kept ? outcome.lastGood : outcome.observation;
    outcome.observationHour = exported.observationHour;

    if (outcome.state != UpdateState::Kept) {
        outcome.page = request.templateArchive.empty()
            ? RenderReport(outcome.observation, request.localeName)
            : RenderReportFromArchive(
                request.templateArchive, outcome.observation, request.localeName);
    }

    const bool cancelled = cancel && cancel->load();
    if (cancelled || outcome.state == UpdateState::Kept) {
        // The file keeps what it holds.
        outcome.exportOutcome.path = AbsolutePath(settings.exportFile);
        outcome.exportOutcome.result = ExportResult::Disabled;
    } else {
        outcome.exportOutcome = Export(outcome.observation, settings);
    }
    outcome.duration = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    return outcome;
}
