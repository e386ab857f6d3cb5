#include "weather/source/ObservationDownload.h"

#include "weather/source/ObservationParser.h"
#include "weather/source/TextDecoding.h"

namespace {

// Why the update has no usable values, once the body has been read as far
// as it goes. The body is the agency's CSV when it has the column header
// line; a web page is known by its markup even when cut short.
FailureReason ParseOutcome(
    const ObservationParser& parser, const Observation& observation, const DownloadStatus& fetched)
{
    if (parser.TookValues())
        return FailureReason::None;
    if (observation.stationFound)
        return FailureReason::NoValues;
    if (!parser.SawHeader() && parser.SawMarkup() && fetched.reason != FailureReason::Cancelled)
        return FailureReason::NotAgencyData;
    // The row may have been in the part that never arrived.
    if (fetched.reason != FailureReason::None)
        return fetched.reason;
    return parser.SawHeader() ? FailureReason::StationMissing : FailureReason::NotAgencyData;
}

} // namespace

Observation ReadRegionFile(const ObservationFetcher& fetch, const ObservationRequest& request,
    const wxString& station, DownloadStatus* status)
{
    Observation observation;
    DownloadStatus outcome;
    ObservationParser parser(observation, station);
    fetch(
        request, [&parser](const std::string& line) { return parser.Feed(DecodeAgencyLine(line)); },
        &outcome);
    outcome.reason = ParseOutcome(parser, observation, outcome);
    if (status)
        *status = outcome;
    return observation;
}
