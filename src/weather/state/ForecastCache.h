#pragma once

#include <wx/string.h>

#include <ctime>
#include <optional>
#include <string>

// The last forecast file of a municipality as the server sent it, with what
// its answer said about keeping it.
struct CachedForecast {
    std::string body; // the file's bytes, untouched
    std::time_t fetchedAt = 0; // when it arrived, or a 304 confirmed it
    long maxAgeSeconds = 0; // Cache-Control max-age; 0: ask again every time
    std::string lastModified; // Last-Modified as sent, for If-Modified-Since
    std::string tag; // what the body is of, as its keeper names it; one line

    // Whether it may be used without asking the server at `now`. A copy
    // "from the future" (the clock was set back) is not.
    bool FreshAt(std::time_t now) const;
};

// The forecasts kept in the per-user state folder beside the log, one file
// a municipality, so that every run (cron's --once, the window) shares them.
// Each file is replaced in one step: a reader sees the old copy or the new.
class ForecastCache {
public:
    explicit ForecastCache(const wxString& folder = DefaultFolder());

    // Nothing for a code that is not five digits, or a missing, damaged or
    // foreign file.
    std::optional<CachedForecast> Load(const wxString& municipality) const;
    bool Save(const wxString& municipality, const CachedForecast& forecast) const;

    // The file of a municipality; empty for a code that is not five digits.
    wxString PathOf(const wxString& municipality) const;

    // The log's folder (AppPaths::UserStateFolder).
    static wxString DefaultFolder();

private:
    wxString m_folder;
};
