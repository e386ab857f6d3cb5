/*
 * Downloads one station's file and turns it into an observation, with a reason when that fails.
 * Fetch checks the settings, builds the HTTP request and feeds each decoded line to a
 * StationFileParser, which writes straight into the result. What the parser saw then decides the
 * outcome together with the download's own status. Only a result without a failure reason goes on
 * to get its place name, source and absolute time.
 */
#include "weather/source/StationFileSource.h"

#include "weather/source/AgencyAddress.h"
#include "weather/source/AgencyTime.h"
#include "weather/source/StationFileParser.h"
#include "weather/source/TextDecoding.h"
#include "weather/source/WeatherLimits.h"
#include "weather/UpdateOutcome.h"

#include <utility>

StationFileSource::StationFileSource(ObservationFetcher fetch)
    : m_fetch(std::move(fetch))
{
}

bool StationFileSource::IsConfigured(const Settings& settings) const
{
    return !settings.region.empty() && !settings.stationId.empty();
}

SourceResult StationFileSource::Fetch(const SourceRequest& request) const
{
    SourceResult result;
    const Settings& settings = request.settings;
    if (!IsConfigured(settings)) {
        result.status.reason = FailureReason::NoStation;
        return result;
    }
    ObservationRequest http;
    http.server = request.server;
    http.trustedDomain = kAgencyDomain;
    http.target = StationFilePath(settings.region, settings.stationId);
    http.timeout = request.timeout;
    http.acceptLanguage = request.acceptLanguage;
    http.cancel = request.cancel;
    http.note = request.note;

    Observation& observation = result.observation;
    DownloadStatus& status = result.status;
    const std::time_t now = NowOf(request);
    // An hour that cannot be parsed does not count as the future, so its row is still considered.
    // The clock is read once, so every row is judged against the same moment.
    StationFileParser parser(observation, [&settings, now](const wxString& hour) {
        const auto at = ParseOfficialTime(hour, settings.region);
        return at && IsFromTheFuture(*at, now);
    });
    m_fetch(
        http, [&parser](const std::string& line) { return parser.Feed(DecodeAgencyLine(line)); },
        &status);
    // A page is known by its markup even when cut short; a row with values
    // may have been in the part of a cut file that never arrived.
    if (parser.TookValues()) {
        // Values in hand outweigh the download's own status: a transfer that broke off after the
        // row was read still succeeds.
        status.reason = FailureReason::None;
        // Must come before the temperature test below: refusing the decimal temperature also
        // clears the whole-degree one.
        NoteRefusedReadings(request, "station file", RefuseUnearthlyReadings(observation));
        if (observation.temperature.empty())
            status.reason = FailureReason::NoValues; // the one value the export needs
    } else if (!parser.SawHeader() && parser.SawMarkup()
        && status.reason != FailureReason::Cancelled)
        status.reason = FailureReason::NotAgencyData;
    else if (status.reason == FailureReason::None)
        status.reason = parser.SawHeader() ? FailureReason::NoValues : FailureReason::NotAgencyData;
    if (status.reason != FailureReason::None) {
        if (request.note) {
            request.note(wxString::Format("station file %s: %s", settings.stationId,
                FailureReasonToken(status.reason, status.httpStatus)));
        }
        // The observation may already be partly filled here, so the reason, not the fields, tells
        // whether it can be used.
        return result;
    }

    // A file without the station's name still names the station by its code.
    if (observation.location == "N/A") {
        observation.location = settings.station.empty() ? settings.stationId : settings.station;
        observation.observationPoint = observation.location;
    }
    observation.source = SourceToken(SourceKind::Station);
    if (const auto at = ParseOfficialTime(observation.observationHour, settings.region))
        observation.observedAt = *at;
    return result;
}
