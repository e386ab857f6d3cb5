#pragma once

#include <wx/string.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

// The template page of each archive and locale, read once and read again only
// when the archive's size or modification time changes. Updates run on a
// worker thread and the framework's zip reader leaks a little on a damaged
// archive, so an update must not open the archive each time. A page that could
// not be read (empty) is remembered too. Safe to use from several threads.
class TemplateCache {
public:
    // Reads the page of a locale from an archive; empty when there is none.
    using Reader = std::function<wxString(const wxString& archivePath, const wxString& localeName)>;

    explicit TemplateCache(Reader reader);

    wxString Page(const wxString& archivePath, const wxString& localeName);

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        bool operator==(const Stamp& other) const
        {
            return size == other.size && modified == other.modified;
        }
    };
    struct Entry {
        Stamp stamp;
        wxString page;
    };

    Reader m_reader;
    std::mutex m_mutex;
    std::map<std::pair<wxString, wxString>, Entry> m_entries; // by archive and locale
};
