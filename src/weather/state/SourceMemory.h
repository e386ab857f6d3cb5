#pragma once

#include <wx/string.h>

#include <ctime>
#include <map>
#include <mutex>

// What the sources learn and keep between updates and between runs: which
// address of the region file answered, and until when OpenData is not to be
// asked after a rate-limit answer, the names stations' files give their
// codes. Kept in memory for the run and in a small
// file of its own in the per-user state folder, never in a settings file.
// Safe to use from any thread. A file that cannot be read or written only
// loses what it would have kept across runs.
class SourceMemory {
public:
    explicit SourceMemory(const wxString& path);

    // "plain" or "named" for the region, or empty when nothing worked yet.
    wxString RegionForm(const wxString& regionCode);
    void SetRegionForm(const wxString& regionCode, const wxString& form);

    // The time before which OpenData is not asked; 0 when none.
    std::time_t OpenDataPausedUntil();
    void PauseOpenDataUntil(std::time_t until);

    // The station's name as the region file or the station's own file last
    // gave it for this station code (3195, 9434P), or empty when none did:
    // OpenData's own name is used only when nothing better is known.
    wxString StationName(const wxString& stationCode);
    // Remembers a name read for the code; an empty name, or a code that
    // cannot be a key, is passed over.
    void SetStationName(const wxString& stationCode, const wxString& name);

    const wxString& Path() const { return m_path; }

    // <state folder>/sources.state
    static wxString DefaultPath();
    // The run's one memory, on DefaultPath().
    static SourceMemory& Shared();

private:
    wxString Get(const wxString& key);
    void Set(const wxString& key, const wxString& value);
    void LoadOnce();
    void Save();

    std::mutex m_mutex;
    wxString m_path;
    bool m_loaded = false;
    std::map<wxString, wxString> m_values;
};
