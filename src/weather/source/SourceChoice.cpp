/*
 * Turns the source setting into an ordered list of sources and asks them until one succeeds or the
 * update is cancelled. SourcesFor builds the list, FetchFromSources walks it with a note callback
 * that hides the key, and NameTheStation then settles the station's name on a success. The station
 * names learnt in request.memory link one update to the next.
 */
#include "weather/source/SourceChoice.h"

#include "weather/source/OpenDataSource.h"
#include "weather/source/RegionFileSource.h"
#include "weather/source/StationFileSource.h"
#include "weather/state/SourceMemory.h"

wxString SourceToken(SourceKind kind)
{
    switch (kind) {
    case SourceKind::Region:
        return "region";
    case SourceKind::Station:
        return "station";
    case SourceKind::OpenData:
        break;
    }
    return "opendata";
}

void NoteRefusedReadings(
    const SourceRequest& request, const wxString& source, const std::vector<wxString>& refused)
{
    if (!request.note)
        return;
    for (const wxString& value : refused)
        request.note(source + " value beyond the weather's range, read as N/A: " + value);
}

namespace {

bool IsAutomatic(const Settings& settings)
{
    // An unknown word counts as automatic just as an empty setting does, so a mistyped source
    // still gets all three.
    return settings.source != SourceToken(SourceKind::Region)
        && settings.source != SourceToken(SourceKind::Station)
        && settings.source != SourceToken(SourceKind::OpenData);
}

} // namespace

SourceList SourcesFor(const Settings& settings)
{
    return SourcesFor(settings, FetchObservationLines);
}

SourceList SourcesFor(const Settings& settings, const ObservationFetcher& regionFetch)
{
    SourceList sources;
    const bool automatic = IsAutomatic(settings);
    // The order of these three blocks is the order of asking. "station" passes only the second
    // test and gives a list of one; an empty setting passes all three.
    if (automatic || settings.source == SourceToken(SourceKind::Region))
        sources.push_back(std::make_unique<RegionFileSource>(regionFetch));
    if (automatic || settings.source == SourceToken(SourceKind::Station))
        sources.push_back(std::make_unique<StationFileSource>());
    if (automatic || settings.source == SourceToken(SourceKind::OpenData))
        sources.push_back(std::make_unique<OpenDataSource>());
    return sources;
}

bool HasSomethingToAsk(const Settings& settings)
{
    // Nothing is fetched here: the sources are built only to be asked about their settings.
    for (const auto& source : SourcesFor(settings)) {
        if (source->IsConfigured(settings))
            return true;
    }
    return false;
}

namespace {

// One station reads the same whatever the source: the region file's and the
// station's file's name for the code is learnt, and OpenData's own
// ("MADRID RETIRO") is used only when no other is known.
void NameTheStation(const SourceRequest& request, Observation& values)
{
    const wxString& code = request.settings.stationId;
    if (!request.memory || code.empty() || !values.stationFound)
        return;
    // This relies on each source having set its token in values.source before it returns success.
    if (values.source != SourceToken(SourceKind::OpenData)) {
        request.memory->SetStationName(code, values.location);
        return;
    }
    wxString name = request.memory->StationName(code);
    if (name.empty())
        name = request.settings.station; // the region file's name, as chosen
    // With neither a learnt nor a chosen name, OpenData's own stays in place.
    if (name.empty())
        return;
    values.location = name;
    values.observationPoint = name;
}

} // namespace

SourceResult FetchFromSources(const SourceRequest& request, const SourceList& sources)
{
    SourceRequest guarded = request;
    const wxString key = request.settings.openDataKey;
    if (request.note) {
        // Key and callback are captured by value, so the wrapper does not depend on the caller's
        // request.
        guarded.note = [key, note = request.note](const wxString& line) {
            wxString safe = line;
            if (!key.empty())
                safe.Replace(key, "***");
            note(safe);
        };
    }
    // A list of one is taken for the user's choice, so its source is asked even when unconfigured
    // and its own failure reason is returned.
    const bool chosen = sources.size() == 1;
    SourceResult result;
    // Stands as the answer when every source is passed over or the list is empty.
    result.status.reason = FailureReason::NoStation;
    for (const auto& source : sources) {
        if (!chosen && !source->IsConfigured(request.settings))
            continue;
        result = source->Fetch(guarded);
        // The flag is read besides the reason, since a source may report another failure while a
        // cancel is already set; without this the next source would be asked.
        if (result.status.reason == FailureReason::None
            || result.status.reason == FailureReason::Cancelled
            || (request.cancel && request.cancel->load()))
            break;
    }
    if (result.status.reason == FailureReason::None)
        NameTheStation(request, result.observation);
    return result;
}

SourceResult FetchFromSources(const SourceRequest& request)
{
    return FetchFromSources(request, SourcesFor(request.settings));
}
