#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The update log: one line per update and one per export failure, appended
// to a file that is rotated when it grows past a limit, keeping one old file
// ("<name>.1"). Every call opens and closes the file, so another program may
// read, move or delete it at any time. Programs that share the log append and
// rotate in turn, under a lock on "<name>.lock" beside it (Linux). Only a
// regular file is written: a FIFO or device at the path is left alone. Writing never throws: a
// folder that cannot be written makes the calls return false.
class UpdateLog {
public:
    static constexpr std::uint64_t kDefaultLimit = 1024 * 1024;

    explicit UpdateLog(const wxString& path = DefaultPath(), std::uint64_t limit = kDefaultLimit);

    // Appends one line (a line end is added). Creates the folder when missing.
    bool Append(const wxString& line);
    // Appends each line in turn; false when any could not be written.
    bool Append(const std::vector<wxString>& lines);

    // The settings file this process runs on, when not the default store:
    // every line then names it. Empty: lines name none. Set at start-up.
    static void NameSettingsFile(const wxString& path);

    const wxString& Path() const { return m_path; }
    // The last append found something other than a regular file at the
    // path (a FIFO, a device): nothing was written, and nothing waited.
    bool NotRegularFile() const { return m_notRegularFile; }

    // $XDG_STATE_HOME/calyraweather/calyraweather.log (default
    // ~/.local/state/...) on Linux; %LOCALAPPDATA%\CalyraWeather\calyraweather.log
    // on Windows.
    static wxString DefaultPath();

private:
    bool RotateIfNeeded(std::uint64_t adding);

    wxString m_path;
    std::uint64_t m_limit;
    bool m_notRegularFile = false;
};
