#include "weather/state/UpdateLog.h"

#include "app/AppPaths.h"
#include "app/RegularFile.h"
#include "app/text/PrintableText.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#ifndef __WINDOWS__
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef __WINDOWS__
const char* const kLineEnd = "\r\n";
#else
const char* const kLineEnd = "\n";
#endif

#ifndef __WINDOWS__
// The window and the runner may share the log. Rotating is a size check and
// a rename, so both could rotate at once and the second would push the
// fresh file over the first one's history; a lock file beside the log,
// taken by both around each append, keeps them in turn.
class RotationLock {
public:
    explicit RotationLock(const wxString& logPath)
        : m_fd(::open((logPath + ".lock").fn_str(),
            O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600))
    {
        struct stat info;
        if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
        // Without a lock (a read-only folder) it still appends: a line that
        // may interleave is better than none.
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
    }
    ~RotationLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RotationLock(const RotationLock&) = delete;
    RotationLock& operator=(const RotationLock&) = delete;

private:
    int m_fd;
};
#else
struct RotationLock {
    explicit RotationLock(const wxString&) { }
};
#endif

wxString g_settingsFile; // see NameSettingsFile

} // namespace

void UpdateLog::NameSettingsFile(const wxString& path)
{
    g_settingsFile = path;
}

UpdateLog::UpdateLog(const wxString& path, std::uint64_t limit)
    : m_path(path)
    , m_limit(limit)
{
}

wxString UpdateLog::DefaultPath()
{
    wxFileName file(AppPaths::UserStateFolder(), "calyraweather.log");
    return file.GetFullPath();
}

bool UpdateLog::RotateIfNeeded(std::uint64_t adding)
{
    if (!wxFileName::Exists(m_path, wxFILE_EXISTS_REGULAR))
        return true;
    const wxULongLong size = wxFileName::GetSize(m_path);
    if (size == wxInvalidSize || size == 0 || size.GetValue() + adding <= m_limit)
        return true;
    // One old file is kept; an older one goes.
    return wxRenameFile(m_path, m_path + ".1", true);
}

bool UpdateLog::Append(const wxString& line)
{
    wxLogNull quiet; // a log that cannot be written must not raise error boxes
    const wxFileName name(m_path);
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;

    // A name or an address from the network never starts a line of its own.
    std::string bytes = PrintableText(line).utf8_string();
    if (!g_settingsFile.empty())
        bytes += " settings=\"" + g_settingsFile.utf8_string() + "\"";
    bytes += kLineEnd;
    const RotationLock lock(m_path);
    RotateIfNeeded(bytes.size()); // when it cannot rotate, it still appends

    wxFile file;
    const RegularFileState opened = OpenRegularFile(m_path, wxFile::write_append, file);
    m_notRegularFile = opened == RegularFileState::NotRegular;
    if (opened != RegularFileState::Opened)
        return false;
    const bool written = file.Write(bytes.data(), bytes.size()) == bytes.size();
    return file.Close() && written;
}

bool UpdateLog::Append(const std::vector<wxString>& lines)
{
    bool done = true;
    for (const wxString& line : lines)
        done = Append(line) && done;
    return done;
}
