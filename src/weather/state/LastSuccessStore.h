#pragma once

#include "weather/Observation.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <optional>

// The last successful update of one settings store, kept in a small file in
// the state folder so that a new run (cron's --once, a restarted --watch or
// window) still knows the last good values and their age.
struct LastSuccess {
    wxDateTime time; // local time of the success
    Observation values; // as exported, with observationHour
};

struct LastSuccessLoad {
    std::optional<LastSuccess> value;
    // Why a file that was there was not used ("damaged", "foreign"); empty
    // when it was used or there was none.
    wxString problem;
};

class LastSuccessStore {
public:
    // storeIdentity is SettingsStore::Identity of the store; folder is where
    // the file lives (the log's folder by default).
    explicit LastSuccessStore(
        const wxString& storeIdentity, const wxString& folder = DefaultFolder());

    // A damaged file, or one written for another store, gives no value and
    // a problem to log.
    LastSuccessLoad Load() const;
    // Replaces the file in one step (a temporary file, then a rename): a
    // reader, or a run killed meanwhile, sees the old file or the new one.
    bool Save(const LastSuccess& success) const;

    const wxString& Path() const { return m_path; }

    // The identity of station `number`'s own file: the store's for station
    // 1, so that a store with one station and the same store with more
    // share station 1's file.
    static wxString StationIdentity(const wxString& storeIdentity, int number);

    // The log's folder (AppPaths::UserStateFolder).
    static wxString DefaultFolder();
    // The log line for a file that was ignored.
    static wxString ProblemLogLine(const wxString& path, const wxString& problem);

private:
    wxString m_identity;
    wxString m_path;
};
