/*
 * Turns the settings into one request and streams the reply, line by line and decoded, into a
 * parser that fills the observation to be returned. The parser's answer to each line goes back to
 * the fetcher, so finding the station's row ends the transfer early.
 */
#include "weather/ObservationDownload.h"

#include "app/Settings.h"
#include "weather/DecimalSeparator.h"
#include "weather/ObservationParser.h"
#include "weather/TextDecoding.h"

Observation DownloadAndParse(const Settings& settings, const wxString& acceptLanguage,
    const ServerConfig& server, const std::atomic<bool>* cancel, std::chrono::milliseconds timeout)
{
    return DownloadAndParseWith(
        FetchObservationLines, settings, acceptLanguage, server, cancel, timeout);
}

Observation DownloadAndParseWith(const ObservationFetcher& fetch, const Settings& settings,
    const wxString& acceptLanguage, const ServerConfig& server, const std::atomic<bool>* cancel,
    std::chrono::milliseconds timeout)
{
    Observation observation;
    // Without both names the observation keeps its initial values and fetch is never called.
    if (!settings.region.empty() && !settings.station.empty()) {
        ObservationRequest request;
        request.server = server;
        request.regionCode = settings.region;
        request.timeout = timeout;
        request.acceptLanguage = acceptLanguage;
        request.cancel = cancel;

        // The parser writes into the local observation, so fetch must be finished with the sink
        // when it returns.
        ObservationParser parser(observation, settings.station);
        // A request that yields no body leaves the initial values: the caller
        // sees the same as for a station that is not in the CSV.
        fetch(request,
            [&parser](const std::string& line) { return parser.Feed(DecodeAgencyLine(line)); });
    }
    // The parser stores these two as received, while it localises the temperature itself.
    observation.humidity = LocaliseDecimalSeparator(observation.humidity);
    observation.wind = LocaliseDecimalSeparator(observation.wind);
    return observation;
}
