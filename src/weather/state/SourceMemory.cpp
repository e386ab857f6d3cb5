/*
 * Holds a map of text keys and values backed by one "key=value" file. The public methods build a
 * key from a prefix and a normalised code, then go through Get or Set. Both take the mutex and
 * read the file on first use; Set also rewrites the whole file when a value changes. After that
 * first read, lookups are answered from the map alone.
 */
#include "weather/state/SourceMemory.h"

#include "app/AppPaths.h"
#include "app/FileBytes.h"
#include "weather/export/ExportFileOps.h"
#include "weather/export/SafeFileReplace.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <string>

namespace {

// The prefixes keep the kinds of entry apart in the one map. They are also part of the stored
// keys, so entries saved under a changed prefix would no longer be found.
const char* const kRegionFormPrefix = "regionForm.";
const char* const kOpenDataPause = "openDataPausedUntil";
const char* const kStationNamePrefix = "stationName.";

// A code is a key of a "key=value" line: letters and digits only.
bool IsCodeKey(const wxString& code)
{
    if (code.empty())
        return false;
    for (const wxUniChar c : code) {
        const auto v = c.GetValue();
        if (!((v >= '0' && v <= '9') || (v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z')))
            return false;
    }
    return true;
}

} // namespace

SourceMemory::SourceMemory(const wxString& path)
    : m_path(path.Clone())
{
}

wxString SourceMemory::DefaultPath()
{
    return wxFileName(AppPaths::UserStateFolder(), "sources.state").GetFullPath();
}

SourceMemory& SourceMemory::Shared()
{
    // Built on the first call, once even if threads race for it; the file itself is not read until
    // the first Get or Set.
    static SourceMemory memory(DefaultPath());
    return memory;
}

wxString SourceMemory::RegionForm(const wxString& regionCode)
{
    return Get(kRegionFormPrefix + regionCode.Lower());
}

void SourceMemory::SetRegionForm(const wxString& regionCode, const wxString& form)
{
    Set(kRegionFormPrefix + regionCode.Lower(), form);
}

std::time_t SourceMemory::OpenDataPausedUntil()
{
    long long until = 0;
    // A missing entry, text that is not a number and a negative number all come out as 0, meaning
    // no pause.
    return Get(kOpenDataPause).ToLongLong(&until) && until > 0 ? static_cast<std::time_t>(until)
                                                               : 0;
}

void SourceMemory::PauseOpenDataUntil(std::time_t until)
{
    Set(kOpenDataPause, wxString::Format("%lld", static_cast<long long>(until)));
}

wxString SourceMemory::StationName(const wxString& stationCode)
{
    // Must match the form used in SetStationName: " 9434p" and "9434P" reach the same entry.
    const wxString code = wxString(stationCode).Strip(wxString::both).Upper();
    return IsCodeKey(code) ? Get(kStationNamePrefix + code) : wxString();
}

void SourceMemory::SetStationName(const wxString& stationCode, const wxString& name)
{
    const wxString code = wxString(stationCode).Strip(wxString::both).Upper();
    // One line per entry: a line break in the name would start another.
    wxString oneLine = name;
    // Breaks become spaces before the trim, so a name ending in one loses it altogether.
    oneLine.Replace("\r", " ");
    oneLine.Replace("\n", " ");
    oneLine = oneLine.Strip(wxString::both);
    // A name that is empty or "N/A" leaves an earlier, better one in place.
    if (IsCodeKey(code) && !oneLine.empty() && oneLine != "N/A")
        Set(kStationNamePrefix + code, oneLine);
}

wxString SourceMemory::Get(const wxString& key)
{
    // LoadOnce and Save rely on this lock being held and take none themselves; calling Get or Set
    // from them would deadlock.
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadOnce();
    const auto found = m_values.find(key);
    // A deep copy, so the caller's string shares no buffer with the map once the lock is released.
    return found == m_values.end() ? wxString() : found->second.Clone();
}

void SourceMemory::Set(const wxString& key, const wxString& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadOnce();
    // The count comes first because operator[] would insert an empty entry for an unknown key. An
    // unchanged value costs no write.
    if (m_values.count(key) && m_values[key] == value)
        return;
    m_values[key.Clone()] = value.Clone();
    Save();
}

// "key=value" lines; anything else is passed over.
void SourceMemory::LoadOnce()
{
    if (m_loaded)
        return;
    // Set before reading, so a missing or unreadable file is tried once and the map then starts
    // empty.
    m_loaded = true;
    std::string bytes;
    if (!ReadFileBytes(m_path, bytes))
        return;
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        const wxString line = text.substr(start, end - start).Strip(wxString::both);
        start = end + 1;
        // The first '=' splits the line, so a value may contain more: "a=b=c" gives key "a" and
        // value "b=c". A line starting with '=' has no key and is skipped; for a repeated key the
        // last line wins.
        const size_t equals = line.find('=');
        if (equals != wxString::npos && equals > 0)
            m_values[line.substr(0, equals)] = line.substr(equals + 1);
    }
}

// Replaced in one step, so a run that reads it never meets half a file.
void SourceMemory::Save()
{
    wxLogNull quiet; // a state folder that cannot be written is no reason for a message
    const wxFileName name(m_path);
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return;
    wxString text;
    for (const auto& entry : m_values)
        text << entry.first << '=' << entry.second << '\n';
    ReplaceFileSafely(SystemExportFileOps(), m_path, text.utf8_string());
}
