/*
 * Maps a province code or a warning name to a file in one folder and leaves reading and writing to
 * the kept-file functions, with a format string and size limit for each kind. The path methods act
 * as the gate: a malformed key gives an empty path, which the loads turn into no value and the
 * saves into false. Nothing is held in memory, so CapNames and RemoveExpired scan the folder on
 * every call.
 */
#include "weather/state/WarningCache.h"

#include "weather/Warning.h"
#include "weather/state/KeptFile.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kFeedFormat = "calyraweather-warning-feed-1";
constexpr const char* kCapFormat = "calyraweather-warning-cap-1";
// Used to build the path, to search the folder and to cut the name back out, so the three stay in
// step.
constexpr const char* kCapPrefix = "warning-cap-";

bool IsProvince(const wxString& text)
{
    return text.length() == 2 && text.find_first_not_of("0123456789") == wxString::npos;
}

bool IsWarningName(const wxString& text)
{
    // With letters and digits only, a name can bring no separator or dot into the path, so the
    // file stays directly inside the folder.
    if (text.empty() || text.length() > 64)
        return false;
    for (const wxUniChar c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

} // namespace

WarningCache::WarningCache(const wxString& folder)
    : m_folder(folder)
{
}

wxString WarningCache::FeedPathOf(const wxString& province) const
{
    if (!IsProvince(province))
        return wxString();
    return wxFileName(m_folder, "warning-feed-" + province + ".cache").GetFullPath();
}

wxString WarningCache::CapPathOf(const wxString& name) const
{
    if (!IsWarningName(name))
        return wxString();
    return wxFileName(m_folder, kCapPrefix + name + ".cache").GetFullPath();
}

std::optional<CachedForecast> WarningCache::LoadFeed(const wxString& province) const
{
    const wxString path = FeedPathOf(province);
    if (path.empty())
        return std::nullopt;
    return LoadKeptFile(path, kFeedFormat, kMaxWarningFeedBytes);
}

bool WarningCache::SaveFeed(const wxString& province, const CachedForecast& feed) const
{
    const wxString path = FeedPathOf(province);
    return !path.empty() && SaveKeptFile(path, kFeedFormat, feed, kMaxWarningFeedBytes);
}

std::optional<CachedForecast> WarningCache::LoadCap(const wxString& name) const
{
    const wxString path = CapPathOf(name);
    if (path.empty())
        return std::nullopt;
    return LoadKeptFile(path, kCapFormat, kMaxCapBytes);
}

bool WarningCache::SaveCap(const wxString& name, const CachedForecast& cap) const
{
    const wxString path = CapPathOf(name);
    return !path.empty() && SaveKeptFile(path, kCapFormat, cap, kMaxCapBytes);
}

std::vector<wxString> WarningCache::CapNames() const
{
    std::vector<wxString> names;
    // Silences wxWidgets' own messages until the method returns; a folder that cannot be read just
    // yields no names.
    wxLogNull quiet;
    if (!wxDirExists(m_folder))
        return names;
    wxDir folder(m_folder);
    wxString file;
    // GetFirst is reached only when the folder opened, since a wxDir that is not open must not be
    // enumerated.
    for (bool more = folder.IsOpened()
             && folder.GetFirst(&file, wxString(kCapPrefix) + "*.cache", wxDIR_FILES);
         more; more = folder.GetNext(&file)) {
        // For "warning-cap-AB12.cache", Mid drops the 12 characters of the prefix and BeforeLast
        // the extension, leaving "AB12".
        const wxString name = file.Mid(std::strlen(kCapPrefix)).BeforeLast('.');
        // The pattern also matches names such as "a-b"; those are dropped, so each name returned
        // is one LoadCap accepts.
        if (IsWarningName(name))
            names.push_back(name);
    }
    // The folder is listed in no guaranteed order.
    std::sort(names.begin(), names.end());
    return names;
}

void WarningCache::RemoveExpired(std::time_t now) const
{
    wxLogNull quiet;
    if (!wxDirExists(m_folder))
        return;
    wxDir folder(m_folder);
    if (!folder.IsOpened())
        return;
    wxString file;
    std::vector<wxString> expired;
    for (bool more = folder.GetFirst(&file, wxString(kCapPrefix) + "*.cache", wxDIR_FILES); more;
         more = folder.GetNext(&file)) {
        const wxString path = wxFileName(m_folder, file).GetFullPath();
        // Expiry is the fetch time plus the maximum age, and that very second counts as expired:
        // fetched at 1000 with an age of 600, a file is kept at 1599 and goes at 1600.
        const std::optional<CachedForecast> kept = LoadKeptFile(path, kCapFormat, kMaxCapBytes);
        // A damaged file goes too: it would never be used.
        if (!kept || kept->fetchedAt + kept->maxAgeSeconds <= now)
            expired.push_back(path);
    }
    // Removed only after the scan, so the folder does not change while it is being listed.
    for (const wxString& path : expired)
        wxRemoveFile(path);
}
