#pragma once

#include "weather/state/ForecastCache.h"

#include <wx/string.h>

#include <ctime>
#include <optional>
#include <vector>

// The warnings kept in the per-user state folder beside the log, shared by
// every run like the forecasts: the last feed of each province, and each
// CAP file by its warning's name until the warning expires.
class WarningCache {
public:
    explicit WarningCache(const wxString& folder = ForecastCache::DefaultFolder());

    // A province is 2 digits; nothing for another code or a damaged file.
    std::optional<CachedForecast> LoadFeed(const wxString& province) const;
    bool SaveFeed(const wxString& province, const CachedForecast& feed) const;

    // A warning's name is letters and digits (AFAZ611402ATTA3119). The kept
    // file's tag is the CAP file's own name; its max-age runs to the
    // warning's expiry.
    std::optional<CachedForecast> LoadCap(const wxString& name) const;
    bool SaveCap(const wxString& name, const CachedForecast& cap) const;

    // The names of the warnings kept, sorted.
    std::vector<wxString> CapNames() const;

    // Removes the kept CAP files whose warning has expired at `now`.
    void RemoveExpired(std::time_t now) const;

    wxString FeedPathOf(const wxString& province) const;
    wxString CapPathOf(const wxString& name) const;

private:
    wxString m_folder;
};
