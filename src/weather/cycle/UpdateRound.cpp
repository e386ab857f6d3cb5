#include "weather/cycle/UpdateRound.h"

#include "app/AppPaths.h"
#include "weather/cycle/OutputFiles.h"
#include "weather/cycle/OutputSending.h"
#include "weather/cycle/UpdateForecast.h"
#include "weather/cycle/UpdateWarnings.h"
#include "weather/http/CaBundle.h"
#include "weather/report/NoStationPage.h"
#include "weather/report/ReportRenderer.h"
#include "weather/source/ForecastDownload.h"
#include "weather/source/SharedRegionDownload.h"
#include "weather/warnings/WarningDownload.h"

UpdateRound RunUpdateRound(const RoundRequest& request, const std::atomic<bool>* cancel)
{
    UpdateRound round;
    SharedRegionDownload shared(request.common.regionFetch
            ? request.common.regionFetch
            : ObservationFetcher(FetchObservationLines));
    for (const int number : request.stations) {
        if (cancel && cancel->load())
            break;
        UpdateRequest one = request.common;
        one.settings = request.common.settings.ForStation(number);
        one.stationNumber = number;
        one.regionFetch = shared.Fetcher();
        one.lastSuccess = wxDateTime();
        one.lastGood = Observation();
        const auto previous = request.previous.find(number);
        if (previous != request.previous.end())
            one.CarryFrom(previous->second);
        round.stations.push_back(RunStationUpdate(one, cancel));
    }
    // Every export is written before any forecast is asked for.
    ForecastDownloads own;
    WarningDownloads ownWarnings;
    for (UpdateOutcome& outcome : round.stations) {
        const Settings station = request.common.settings.ForStation(outcome.stationNumber);
        outcome.forecast = ForecastForUpdate(station, request.common,
            request.common.forecasts ? *request.common.forecasts : own, cancel);
        outcome.warnings = WarningsForUpdate(station, request.common,
            request.common.warnings ? *request.common.warnings : ownWarnings, cancel);
        // The page shows the forecast, so it is filled once that is known; a
        // kept update leaves the shown page as it is.
        // No station: what to do, not a report of nothing.
        if (outcome.state != UpdateState::Kept && request.common.renderPage)
            outcome.page = outcome.reason == FailureReason::NoStation
                ? NoStationPage()
                : RenderReport(outcome.observation, request.common.localeName,
                    request.common.templateArchive, outcome.forecast, outcome.warnings);
    }
    if ((cancel && cancel->load()) || request.common.settings.outputs.empty())
        return round;

    OutputStations values;
    // With no station chosen anywhere there is nothing to say: the outputs
    // are not written, as the export files are not.
    bool anyStationChosen = false;
    for (const int number : request.common.settings.StationNumbers()) {
        const UpdateOutcome* outcome = round.Station(number);
        if (!outcome) {
            const auto before = request.previous.find(number);
            outcome = before != request.previous.end() ? &before->second : nullptr;
        }
        if (!outcome)
            continue;
        values[number] = OutcomeOutputValues(*outcome);
        anyStationChosen = anyStationChosen || outcome->reason != FailureReason::NoStation;
    }
    if (!anyStationChosen)
        return round;
    round.outputs = WriteOutputs(values, request.common.settings, request.common.localeName,
        AppPaths::ExportFilePath, request.outputsReplacing);
    // The files are in place before anything is sent: a slow target never
    // holds up a file.
    if (cancel && cancel->load())
        return round;
    SendContext context;
    context.stateFolder
        = request.sentFolder.empty() ? AppPaths::UserStateFolder() : request.sentFolder;
    context.caFile = TrustedCaFile(request.common.server.caFile).utf8_string();
    SendOutputs(round.outputs, values, request.common.settings, request.common.localeName,
        AppPaths::ExportFilePath, context);
    // A "?" on the way to a target is logged once, as one in a file is.
    for (OutputOutcome& output : round.outputs) {
        if (output.send.replacedCharacters && !output.replacedCharacters) {
            output.replacedCharacters = true;
            output.firstReplacement = request.outputsReplacing.count(output.number) == 0;
        }
    }
    return round;
}
