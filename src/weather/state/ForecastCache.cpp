#include "weather/state/ForecastCache.h"

#include "app/AppPaths.h"
#include "app/FileBytes.h"
#include "weather/export/ExportFileOps.h"
#include "weather/export/SafeFileReplace.h"
#include "weather/Forecast.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cstdlib>
#include <algorithm>
#include <sstream>

namespace {

// The first line of every file: a file without it is not ours.
constexpr const char* kFormat = "calyraweather-forecast-1";
// The header lines and a body the reader would take.
constexpr std::size_t kSizeLimit = kMaxForecastBytes + 4096;

// The file's bytes, when it is a regular file no larger than the limit.
bool ReadSmallFile(const wxString& path, std::string& bytes)
{
    const wxULongLong size = wxFileName::GetSize(path);
    return size != wxInvalidSize && size.GetValue() <= kSizeLimit && ReadFileBytes(path, bytes);
}

// "name=value" of one header line; false when the line is not that.
bool HeaderValue(const std::string& line, const char* name, std::string& value)
{
    const std::string prefix = std::string(name) + "=";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return false;
    value = line.substr(prefix.size());
    return true;
}

bool ToNumber(const std::string& text, long long& number)
{
    if (text.empty() || text.size() > 18
        || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

} // namespace

bool CachedForecast::FreshAt(std::time_t now) const
{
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
    if (!IsMunicipalityCode(municipality))
        return wxString();
    return wxFileName(m_folder, "forecast-" + municipality + ".cache").GetFullPath();
}

// The file: the format line, "fetched=", "max-age=", "last-modified=",
// "size=" lines, an empty line, then the body's bytes.
std::optional<CachedForecast> ForecastCache::Load(const wxString& municipality) const
{
    const wxString path = PathOf(municipality);
    wxLogNull quiet;
    std::string bytes;
    if (path.empty() || !ReadSmallFile(path, bytes))
        return std::nullopt;
    const std::size_t split = bytes.find("\n\n");
    if (split == std::string::npos)
        return std::nullopt;
    std::istringstream header(bytes.substr(0, split));
    std::string line;
    if (!std::getline(header, line) || line != kFormat)
        return std::nullopt;
    CachedForecast cached;
    long long fetched = -1;
    long long maxAge = -1;
    long long size = -1;
    while (std::getline(header, line)) {
        std::string value;
        if (HeaderValue(line, "fetched", value) && !ToNumber(value, fetched))
            return std::nullopt;
        if (HeaderValue(line, "max-age", value) && !ToNumber(value, maxAge))
            return std::nullopt;
        if (HeaderValue(line, "size", value) && !ToNumber(value, size))
            return std::nullopt;
        if (HeaderValue(line, "last-modified", value))
            cached.lastModified = value;
    }
    cached.body = bytes.substr(split + 2);
    // A file cut short, or one whose header lines are missing, is not used.
    if (fetched < 0 || maxAge < 0 || size < 0 || static_cast<long long>(cached.body.size()) != size)
        return std::nullopt;
    cached.fetchedAt = static_cast<std::time_t>(fetched);
    cached.maxAgeSeconds = static_cast<long>(maxAge);
    return cached;
}

bool ForecastCache::Save(const wxString& municipality, const CachedForecast& forecast) const
{
    const wxString path = PathOf(municipality);
    if (path.empty() || forecast.body.size() > kMaxForecastBytes)
        return false;
    // Header values are one line each: a server's Last-Modified with a line
    // break in it is not kept.
    std::string lastModified = forecast.lastModified;
    if (lastModified.find_first_of("\r\n") != std::string::npos)
        lastModified.clear();
    std::ostringstream bytes;
    bytes << kFormat << '\n'
          << "fetched=" << static_cast<long long>(forecast.fetchedAt) << '\n'
          << "max-age=" << std::max(0L, forecast.maxAgeSeconds) << '\n'
          << "last-modified=" << lastModified << '\n'
          << "size=" << forecast.body.size() << "\n\n"
          << forecast.body;

    wxLogNull quiet;
    const wxFileName name(path);
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    const ExportOutcome written = ReplaceFileSafely(SystemExportFileOps(), path, bytes.str());
    return written.result == ExportResult::Written;
}
