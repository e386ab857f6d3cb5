/*
 * Reads the chosen station's row from the region's file and turns it into an observation. Fetch
 * checks the settings, then has FetchRegionFile walk the file's addresses with a reader that
 * parses through m_fetch, and judges what came back before calling it a success. What one update
 * leaves for the next is the address form in request.memory; without a memory the plain form goes
 * first.
 */
#include "weather/source/RegionFileSource.h"

#include "weather/source/AgencyAddress.h"
#include "weather/source/AgencyTime.h"
#include "weather/source/RegionCatalogue.h"
#include "weather/source/WeatherLimits.h"
#include "weather/state/SourceMemory.h"
#include "weather/UpdateOutcome.h"

#include <utility>
#include <vector>

namespace {

const wxString kPlain = "plain";
const wxString kNamed = "named";

} // namespace

bool TriesTheOtherAddress(FailureReason reason)
{
    switch (reason) {
    case FailureReason::HttpStatus:
    case FailureReason::NotAgencyData:
    case FailureReason::RedirectRefused:
    case FailureReason::CompressedBody:
        return true;
    // Cancelled ends here too, so a cancel is not followed by a request to the second address.
    default:
        return false;
    }
}

RegionFileSource::RegionFileSource(ObservationFetcher fetch)
    : m_fetch(std::move(fetch))
{
}

bool RegionFileSource::IsConfigured(const Settings& settings) const
{
    return !settings.region.empty() && !settings.station.empty();
}

DownloadStatus FetchRegionFile(const SourceRequest& request, const RegionFileReader& read)
{
    const Settings& settings = request.settings;
    const wxString name = request.regionCatalogue.empty()
        ? RegionAddressName(settings.region)
        : RegionAddressName(settings.region, request.regionCatalogue);
    std::vector<wxString> forms = { kPlain };
    if (!name.empty()) {
        const bool namedFirst
            = request.memory && request.memory->RegionForm(settings.region) == kNamed;
        // Plain alone becomes {named, plain} when named is the remembered form, else {plain,
        // named}.
        forms.insert(namedFirst ? forms.begin() : forms.end(), kNamed);
    }

    ObservationRequest http;
    http.server = request.server;
    http.trustedDomain = kAgencyDomain;
    http.timeout = request.timeout;
    http.acceptLanguage = request.acceptLanguage;
    http.cancel = request.cancel;
    http.note = request.note;
    DownloadStatus status;
    // Taken by reference, because the note below recognises the first form by its place in the
    // vector; a copy would never match it.
    for (const wxString& form : forms) {
        http.target = form == kNamed ? NamedRegionFilePath(settings.region, name)
                                     : RegionFilePath(settings.region);
        // Each address starts from a clean status, so the first one's failure cannot linger into
        // the second one's success.
        status = DownloadStatus();
        read(http, status);
        // Every failure is told, and a success only after one.
        if (request.note && (status.reason != FailureReason::None || &form != &forms.front())) {
            const wxString outcome = status.reason == FailureReason::None
                ? wxString("ok")
                : FailureReasonToken(status.reason, status.httpStatus);
            request.note(wxString::Format("region file, %s address: %s", form, outcome));
        }
        if (status.reason == FailureReason::None) {
            // Only a success is stored: when both addresses fail, the remembered form stays as it
            // was.
            if (request.memory)
                request.memory->SetRegionForm(settings.region, form);
            break;
        }
        if (!TriesTheOtherAddress(status.reason))
            break;
    }
    return status;
}

SourceResult RegionFileSource::Fetch(const SourceRequest& request) const
{
    SourceResult result;
    const Settings& settings = request.settings;
    if (!IsConfigured(settings)) {
        result.status.reason = FailureReason::NoStation;
        return result;
    }
    // The reader may run once per address and replaces the observation each time, so the values
    // and the status come from the same, last attempt.
    result.status
        = FetchRegionFile(request, [&](const ObservationRequest& http, DownloadStatus& status) {
              result.observation = ReadRegionFile(m_fetch, http, settings.station, &status);
          });
    if (result.status.reason != FailureReason::None)
        return result;
    Observation& observation = result.observation;
    NoteRefusedReadings(request, "region file", RefuseUnearthlyReadings(observation));
    // An hour that cannot be parsed does not count as the future: the readings are kept and
    // observedAt is left unset.
    const auto at = ParseOfficialTime(observation.observationHour, settings.region);
    // Values dated ahead of the clock would count as the newest ever.
    const bool fromTheFuture = at && IsFromTheFuture(*at, NowOf(request));
    if (fromTheFuture && request.note)
        request.note(
            "region file dated ahead of the clock, not read: " + observation.observationHour);
    if (observation.temperature.empty() || fromTheFuture) {
        // The observation is still filled in here; the reason alone tells the caller not to use
        // it.
        result.status.reason = FailureReason::NoValues;
        return result;
    }
    observation.source = SourceToken(SourceKind::Region);
    if (at)
        observation.observedAt = *at;
    return result;
}
