#include "weather/cycle/UpdateTask.h"

#include "app/AppPaths.h"

#include "weather/source/ObservationDownload.h"
#include "weather/source/AgencyTime.h"
#include "weather/source/OpenDataSource.h"
#include "weather/source/SourceChoice.h"
#include "weather/state/SourceMemory.h"

namespace {

// The settings that pick the station; values of another pick are never kept.
wxString PlaceOf(const Settings& settings)
{
    return settings.station + "\n" + settings.stationId;
}

bool IsSamePlace(const Observation& values, const Settings& settings)
{
    // Values carried from before the place was noted go by the station's name.
    return values.place.empty() ? values.location == settings.station
                                : values.place == PlaceOf(settings);
}

// The update after a success starts a little after the frequency (the
// export's time, the timer's tick): a limit as long as the frequency must
// still cover it, so the limit gets this much slack.
constexpr long long kScheduleSlackMs = 30000;

// A failure keeps the last good values while they are younger than the
// user's limit and belong to the station now chosen. The age is taken when
// the failed update started, so a slow failure counts as what was due. A
// success "from the future" (the clock was set back) counts only as far
// back as the limit reaches, so stale values cannot stay for long. Values
// whose own observation has passed export/maxAge are stale whatever the
// success's age: they are not kept.
bool MayKeepLastGood(const UpdateRequest& request, const wxDateTime& started)
{
    const int limit = request.settings.keepLastGood;
    if (limit <= 0 || !request.lastSuccess.IsValid() || !request.lastGood.stationFound
        || !IsSamePlace(request.lastGood, request.settings))
        return false;
    if (IsPastMaxAge(
            MinutesSince(request.lastGood.observedAt, wxDateTime::Now()), request.settings.maxAge))
        return false;
    const long long age = (started - request.lastSuccess).GetMilliseconds().GetValue();
    const long long window = limit * 60000LL;
    return age < window + kScheduleSlackMs && age > -window;
}

// A relative setting names one file for the window and the runner alike.
wxString ExportPath(const Settings& settings)
{
    return AppPaths::ExportFilePath(settings.exportFile);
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
    if (outcome.observationAge)
        lines.observationAge = wxString::Format("%ld", std::max(0L, *outcome.observationAge));
    lines.source = outcome.source;
    return lines;
}

// Kept values stay in the file as they are; with the status lines on, the
// file is written again with the same values so that status=kept shows.
// Without the last good values at hand nothing is written.
ExportOutcome Export(const UpdateOutcome& outcome, const Settings& settings)
{
    // With no station chosen nothing is written: an "N/A" file would
    // overwrite what another settings store's station wrote there.
    if (outcome.reason == FailureReason::NoStation) {
        ExportOutcome untouched;
        untouched.path = ExportPath(settings);
        return untouched;
    }
    const bool kept = outcome.state == UpdateState::Kept;
    if (kept && (!settings.extendedExport || !outcome.lastGood.stationFound)) {
        ExportOutcome untouched;
        untouched.path = ExportPath(settings);
        return untouched;
    }
    const ExportStatusLines lines = StatusLines(outcome);
    return WriteExportFile(outcome.Exported(), settings.exportEnable, ExportPath(settings),
        settings.extendedExport ? &lines : nullptr, settings.exportEncoding);
}

} // namespace

UpdateOutcome RunStationUpdate(const UpdateRequest& request, const std::atomic<bool>* cancel)
{
    const auto started = std::chrono::steady_clock::now();
    const wxDateTime startedAt = wxDateTime::Now();
    const Settings& settings = request.settings;
    UpdateOutcome outcome;
    // The station as the texts name it: by its code when no name is set.
    outcome.station = settings.station.empty() ? settings.stationId : settings.station;
    outcome.stationNumber = request.stationNumber;
    SourceRequest asked;
    asked.settings = settings;
    asked.server = request.server;
    asked.acceptLanguage = request.acceptLanguage;
    asked.cancel = cancel;
    asked.timeout = request.timeout;
    asked.memory = request.sourceMemory ? request.sourceMemory : &SourceMemory::Shared();
    asked.regionCatalogue = request.regionCatalogue;
    asked.note = [&outcome](const wxString& line) { outcome.notes.push_back(line); };
    const SourceResult fetched = request.regionFetch
        ? FetchFromSources(asked, SourcesFor(settings, request.regionFetch))
        : FetchFromSources(asked);
    outcome.observation = fetched.observation;
    outcome.observation.place = PlaceOf(settings);
    if (settings.station.empty() && !settings.stationId.empty()) {
        // A station chosen by its code is named once a name is known: the
        // one its files gave (learnt now or before), else OpenData's.
        wxString name = asked.memory->StationName(settings.stationId);
        if (name.empty() && fetched.status.reason == FailureReason::None
            && fetched.observation.stationFound)
            name = fetched.observation.location;
        if (!name.empty() && name != "N/A")
            outcome.station = name;
    }
    outcome.reason = fetched.status.reason;
    outcome.httpStatus = fetched.status.httpStatus;
    outcome.bytesReceived = fetched.status.bytesReceived;
    outcome.retryAfterSeconds = fetched.status.retryAfterSeconds;
    outcome.pauseSeconds = fetched.status.pauseSeconds;
    outcome.proxyOrigin = fetched.status.proxyOrigin;
    if (cancel && cancel->load() && outcome.reason != FailureReason::None)
        outcome.reason = FailureReason::Cancelled;
    const wxDateTime arrived = wxDateTime::Now();

    outcome.observedAt = fetched.observation.observedAt;
    if (outcome.observedAt != 0) {
        const OfficialTime hour = UtcToOfficial(outcome.observedAt, ClockRegionOf(settings));
        outcome.dataHour = wxString::Format("%02d:%02d", hour.hour, hour.minute);
        outcome.dataDate = wxString::Format("%02d/%02d/%04d", hour.day, hour.month, hour.year);
    }
    // Values older than the user's limit are no values: the playout would
    // announce them as now.
    const std::optional<long> fetchedAge = MinutesSince(outcome.observedAt, arrived);
    if (outcome.reason == FailureReason::None && IsPastMaxAge(fetchedAge, settings.maxAge)) {
        outcome.reason = FailureReason::Stale;
        outcome.ageLimit = settings.maxAge;
        Observation none;
        none.location = outcome.observation.location;
        none.observationPoint = outcome.observation.observationPoint;
        none.stationFound = outcome.observation.stationFound;
        none.place = outcome.observation.place;
        outcome.observation = none;
    }

    if (outcome.reason == FailureReason::None) {
        outcome.state = UpdateState::Ok;
        outcome.lastSuccess = arrived;
        outcome.lastGood = outcome.observation;
    } else {
        outcome.state
            = MayKeepLastGood(request, startedAt) ? UpdateState::Kept : UpdateState::Failed;
        outcome.lastSuccess = request.lastSuccess;
        outcome.lastGood = request.lastGood;
    }
    const Observation& exported = outcome.Exported();
    outcome.observationHour = exported.observationHour;
    outcome.source = exported.source;

    // The age as the export file states it, at the end of the update.
    outcome.observationAge = MinutesSince(exported.observedAt, wxDateTime::Now());
    if (cancel && cancel->load()) {
        // A cut-short update leaves the file as it is.
        outcome.exportOutcome.path = ExportPath(settings);
    } else {
        outcome.exportOutcome = Export(outcome, settings);
    }
    outcome.finished = wxDateTime::Now();
    outcome.duration = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    return outcome;
}
