/*
 * Writes and reads a small text header followed by the raw body of a server's answer. SaveKeptFile
 * puts the body's size in the header, and LoadKeptFile compares it with the bytes found, which is
 * how a cut file is noticed. The format line must match exactly, so each kind of kept file needs
 * its own. Both functions silence wxWidgets' log messages and report failure through their return
 * value alone.
 */
#include "weather/state/KeptFile.h"

#include "app/FileBytes.h"
#include "weather/export/ExportFileOps.h"
#include "weather/export/SafeFileReplace.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cstdlib>
#include <algorithm>
#include <sstream>

namespace {

// Room for the header lines beside the body.
constexpr std::size_t kHeaderRoom = 4096;

// The file's bytes, when it is a regular file no larger than the limit.
bool ReadSmallFile(const wxString& path, std::size_t limit, std::string& bytes)
{
    // The size is asked first, so an oversized file is turned away without being read into memory.
    const wxULongLong size = wxFileName::GetSize(path);
    return size != wxInvalidSize && size.GetValue() <= limit && ReadFileBytes(path, bytes);
}

// "name=value" of one header line; false when the line is not that.
bool HeaderValue(const std::string& line, const char* name, std::string& value)
{
    // The "=" is part of the comparison, so a longer name that merely begins the same does not
    // match.
    const std::string prefix = std::string(name) + "=";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return false;
    value = line.substr(prefix.size());
    return true;
}

bool ToNumber(const std::string& text, long long& number)
{
    // Eighteen digits always fit a long long, so strtoll cannot overflow. Signs are refused too,
    // so a parsed number is never negative.
    if (text.empty() || text.size() > 18
        || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

} // namespace

std::optional<CachedForecast> LoadKeptFile(
    const wxString& path, const char* format, std::size_t maxBody)
{
    wxLogNull quiet;
    std::string bytes;
    if (!ReadSmallFile(path, maxBody + kHeaderRoom, bytes))
        return std::nullopt;
    // The first empty line ends the header. The body may hold empty lines of its own, since the
    // search stops at the first.
    const std::size_t split = bytes.find("\n\n");
    if (split == std::string::npos)
        return std::nullopt;
    std::istringstream header(bytes.substr(0, split));
    std::string line;
    if (!std::getline(header, line) || line != format)
        return std::nullopt;
    CachedForecast cached;
    // -1 means the line was not seen, as ToNumber cannot produce it.
    long long fetched = -1;
    long long maxAge = -1;
    long long size = -1;
    // Lines with other names are passed over, and the order does not matter. If a name is
    // repeated, the last one counts.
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
        if (HeaderValue(line, "tag", value))
            cached.tag = value;
    }
    cached.body = bytes.substr(split + 2);
    // A file cut short, or one whose header lines are missing, is not used.
    if (fetched < 0 || maxAge < 0 || size < 0 || static_cast<long long>(cached.body.size()) != size)
        return std::nullopt;
    cached.fetchedAt = static_cast<std::time_t>(fetched);
    cached.maxAgeSeconds = static_cast<long>(maxAge);
    return cached;
}

bool SaveKeptFile(
    const wxString& path, const char* format, const CachedForecast& forecast, std::size_t maxBody)
{
    if (forecast.body.size() > maxBody)
        return false;
    // Header values are one line each: a server's Last-Modified with a line
    // break in it is not kept.
    std::string lastModified = forecast.lastModified;
    if (lastModified.find_first_of("\r\n") != std::string::npos)
        lastModified.clear();
    // The tag says what the body is of, so a broken one fails the whole save, while a broken
    // Last-Modified is merely dropped.
    if (forecast.tag.find_first_of("\r\n") != std::string::npos)
        return false;
    std::ostringstream bytes;
    // A negative max-age is written as 0, because the loader refuses a minus sign. An empty tag
    // leaves out its line altogether. "size=" comes last and brings the empty line that ends the
    // header.
    bytes << format << '\n'
          << "fetched=" << static_cast<long long>(forecast.fetchedAt) << '\n'
          << "max-age=" << std::max(0L, forecast.maxAgeSeconds) << '\n'
          << "last-modified=" << lastModified << '\n'
          << (forecast.tag.empty() ? std::string() : "tag=" + forecast.tag + "\n")
          << "size=" << forecast.body.size() << "\n\n"
          << forecast.body;

    wxLogNull quiet;
    const wxFileName name(path);
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    const ExportOutcome written = ReplaceFileSafely(SystemExportFileOps(), path, bytes.str());
    // Only Written counts as success; any other result, WrittenInPlace included, returns false.
    return written.result == ExportResult::Written;
}
