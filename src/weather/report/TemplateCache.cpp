#include "weather/report/TemplateCache.h"

#include <system_error>

namespace {

// Takes a copy: a wxString keeps its last conversion inside itself, so
// converting a string that other threads read is a write they race with.
std::filesystem::path FileSystemPath(wxString path)
{
#ifdef __WINDOWS__
    return std::filesystem::path(path.wc_str()); // file names are wide there
#else
    return std::filesystem::path(path.fn_str().data());
#endif
}

} // namespace

TemplateCache::TemplateCache(Reader reader)
    : m_reader(std::move(reader))
{
}

wxString TemplateCache::Page(const wxString& archivePath, const wxString& localeName)
{
    const std::filesystem::path path = FileSystemPath(archivePath);
    std::error_code sizeError, timeError;
    Stamp stamp;
    stamp.size = std::filesystem::file_size(path, sizeError);
    stamp.modified = std::filesystem::last_write_time(path, timeError);

    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto key = std::make_pair(archivePath, localeName);
    if (sizeError || timeError) {
        // No archive to compare with: read (which finds nothing), keep nothing.
        m_entries.erase(key);
        return m_reader(archivePath, localeName);
    }
    const auto found = m_entries.find(key);
    if (found != m_entries.end() && found->second.stamp == stamp)
        return found->second.page;

    // Stamped before reading: an archive replaced meanwhile is read again
    // next time.
    Entry& entry = m_entries[key];
    entry.stamp = stamp;
    entry.page = m_reader(archivePath, localeName);
    return entry.page;
}
