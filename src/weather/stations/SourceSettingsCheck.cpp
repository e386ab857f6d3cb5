/*
 * Finds the first setting that the chosen source lacks, and decides whether that gap keeps the
 * settings from being saved. CheckSourceSettings branches on the source word and returns at the
 * first gap, so the order of its tests decides which problem is reported when several apply.
 * BlocksSaving then judges that single answer.
 */
#include "weather/stations/SourceSettingsCheck.h"

#include "weather/source/SourceChoice.h"

namespace {

bool IsWebAddress(const wxString& url)
{
    wxString rest;
    const wxString lower = url.Lower();
    return (lower.StartsWith("https://", &rest) || lower.StartsWith("http://", &rest))
        && !rest.empty();
}

} // namespace

SourceSettingsProblem CheckSourceSettings(const Settings& settings)
{
    const wxString& source = settings.source;
    if (source == "region") {
        if (settings.region.empty())
            return SourceSettingsProblem::NoRegion;
        if (settings.station.empty())
            return SourceSettingsProblem::NoStation;
        return SourceSettingsProblem::None;
    }
    if (source == "station") {
        if (settings.region.empty())
            return SourceSettingsProblem::NoRegion;
        if (settings.stationId.empty())
            return SourceSettingsProblem::NoStationCode;
        return SourceSettingsProblem::None;
    }
    if (source == "opendata") {
        if (settings.stationId.empty())
            return SourceSettingsProblem::NoStationCode;
        if (settings.openDataKey.empty())
            return SourceSettingsProblem::NoApiKey;
        if (!IsWebAddress(settings.openDataUrl))
            return SourceSettingsProblem::BadOpenDataAddress;
        return SourceSettingsProblem::None;
    }
    // Any source word not matched above is handled as automatic, an empty one included.
    if (!HasSomethingToAsk(settings))
        return SourceSettingsProblem::NothingToAsk;
    // Automatic asks OpenData only with a key and a code.
    if (!settings.openDataKey.empty() && !settings.stationId.empty()
        && !IsWebAddress(settings.openDataUrl))
        return SourceSettingsProblem::BadOpenDataAddress;
    return SourceSettingsProblem::None;
}

bool BlocksSaving(SourceSettingsProblem problem)
{
    return problem != SourceSettingsProblem::None && problem != SourceSettingsProblem::NothingToAsk;
}
