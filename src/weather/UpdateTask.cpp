#include "weather/UpdateTask.h"

#include "weather/OutputFiles.h"
#include "weather/source/ObservationDownload.h"
#include "weather/report/ReportRenderer.h"

#include <wx/filename.h>

namespace {

// A failure keeps the last good values while they are younger than the
// user's limit and belong to the station now chosen. A success "from the
// future" (the clock was set back) counts only as far back as the limit
// reaches, so stale values cannot stay for long.
bool MayKeepLastGood(const UpdateRequest& request, const wxDateTime& now)
{
    const int limit = request.settings.keepLastGood;
    if (limit <= 0 || !request.lastSuccess.IsValid() || !request.lastGood.stationFound
        || request.lastGood.location != request.settings.station)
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

// The lines that follow the eleven values when the user opted in: machine
// words, not translated, so a playout can check them.
ExportStatusLines StatusLines(const UpdateOutcome& outcome)
{
    ExportStatusLines lines;
    lines.status = UpdateStateToken(outcome.state);
    if (outcome.lastSuccess.IsValid())
        lines.lastSuccess = outcome.lastSuccess.FormatISOCombined('T');
    lines.observationHour = outcome.observationHour;
    lines.reason = FailureReasonToken(outcome.reason, outcome.httpStatus);
    return lines;
}

// Kept values stay in the file as they are; with the status lines on, the
// file is written again with the same values so that status=kept shows.
// Without the last good values at hand nothing is written.
ExportOutcome Export(const UpdateOutcome& outcome, const Settings& settings)
{
    const bool kept = outcome.state == UpdateState::Kept;
    if (kept && (!settings.extendedExport || !outcome.lastGood.stationFound)) {
        ExportOutcome untouched;
        untouched.path = AbsolutePath(settings.exportFile);
        return untouched;
    }
    const Observation& values = kept ? outcome.lastGood : outcome.observation;
    const ExportStatusLines lines = StatusLines(outcome);
    return WriteExportFile(values, settings.exportEnable, settings.exportFile,
        settings.extendedExport ? &lines : nullptr);
}

} // namespace

UpdateOutcome RunUpdate(const UpdateRequest& request, const std::atomic<bool>* cancel)
{
    const auto started = std::chrono::steady_clock::now();
    const Settings& settings = request.settings;
    UpdateOutcome outcome;
    DownloadStatus status;
    outcome.observation = DownloadAndParse(
        settings, request.acceptLanguage, request.server, cancel, request.timeout, &status);
    outcome.reason = status.reason;
    outcome.httpStatus = status.httpStatus;
    outcome.bytesReceived = status.bytesReceived;
    if (cancel && cancel->load() && outcome.reason != FailureReason::None)
        outcome.reason = FailureReason::Cancelled;
    const wxDateTime arrived = wxDateTime::Now();

    if (outcome.reason == FailureReason::None) {
        outcome.state = UpdateState::Ok;
        outcome.lastSuccess = arrived;
        outcome.lastGood = outcome.observation;
    } else {
        outcome.state = MayKeepLastGood(request, arrived) ? UpdateState::Kept : UpdateState::Failed;
        outcome.lastSuccess = request.lastSuccess;
        outcome.lastGood = request.lastGood;
    }
    const Observation& exported
        = outcome.state == UpdateState::Kept ? outcome.lastGood : outcome.observation;
    outcome.observationHour = exported.observationHour;

    if (outcome.state != UpdateState::Kept && request.renderPage) {
        outcome.page = request.templateArchive.empty()
            ? RenderReport(outcome.observation, request.localeName)
            : RenderReportFromArchive(
                request.templateArchive, outcome.observation, request.localeName);
    }

    if (cancel && cancel->load()) {
        // A cut-short update leaves the file as it is.
        outcome.exportOutcome.path = AbsolutePath(settings.exportFile);
    } else {
        outcome.exportOutcome = Export(outcome, settings);
        outcome.outputs = WriteOutputs(
            outcome, settings, request.localeName, AbsolutePath, request.outputsReplacing);
    }
    outcome.finished = wxDateTime::Now();
    outcome.duration = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    return outcome;
}
