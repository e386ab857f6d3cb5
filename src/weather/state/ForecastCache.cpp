/*
 * Keeps one forecast file per municipality in a folder. PathOf turns the code into a path, and
 * Load and Save pass that path to the kept-file functions with this cache's format line and size
 * limit.
 */
#include "weather/state/ForecastCache.h"

#include "app/AppPaths.h"
#include "weather/Forecast.h"
#include "weather/state/KeptFile.h"

#include <wx/filename.h>

namespace {

// The first line of every file: a file without it is not ours.
constexpr const char* kFormat = "calyraweather-forecast-1";

} // namespace

bool CachedForecast::FreshAt(std::time_t now) const
{
    // Fetched at 1000 with a max-age of 600, a copy is fresh up to 1599 and stale at 1600.
    return maxAgeSeconds > 0 && fetchedAt <= now && now - fetchedAt < maxAgeSeconds;
}

ForecastCache::ForecastCache(const wxString& folder)
    : m_folder(folder)
{
}

wxString ForecastCache::DefaultFolder()
{
    return AppPaths::UserStateFolder();
}

wxString ForecastCache::PathOf(const wxString& municipality) const
{
    // The code becomes part of a file name, so it is checked before the path is built; Load and
    // Save both give up on the empty path.
    if (!IsMunicipalityCode(municipality))
        return wxString();
    return wxFileName(m_folder, "forecast-" + municipality + ".cache").GetFullPath();
}

std::optional<CachedForecast> ForecastCache::Load(const wxString& municipality) const
{
    const wxString path = PathOf(municipality);
    if (path.empty())
        return std::nullopt;
    return LoadKeptFile(path, kFormat, kMaxForecastBytes);
}

bool ForecastCache::Save(const wxString& municipality, const CachedForecast& forecast) const
{
    const wxString path = PathOf(municipality);
    return !path.empty() && SaveKeptFile(path, kFormat, forecast, kMaxForecastBytes);
}
