#include "app/SingleInstance.h"

#include "app/AppPaths.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <thread>

#ifdef __WINDOWS__

SingleInstance::SingleInstance(const wxString& storeIdentity, const wxString& lockFolder)
    : m_checker(std::make_unique<wxSingleInstanceChecker>())
{
    const wxString name = LockName(storeIdentity);
    const wxString requestFolder = lockFolder.empty() ? AppPaths::UserStateFolder() : lockFolder;
    m_requestPath = wxFileName(requestFolder, name + ".raise").GetFullPath();
    if (!m_checker->Create(name, lockFolder)) {
        m_checker.reset();
        return;
    }
    // A request left by a start that ended in the middle must not bring
    // forward a window that was started minimised on purpose.
    if (!m_checker->IsAnotherRunning())
        TakeRequest();
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::AnotherIsRunning() const
{
    return m_checker && m_checker->IsAnotherRunning();
}

wxString SingleInstance::FileLockName(const wxString&)
{
    return wxString();
}

#else

namespace {

enum class LockState { Taken, Busy, Unusable };

// Takes the lock file's advisory lock without waiting. The file itself stays
// when the lock goes: removing it would let a third start lock a new file
// while a second still holds the old one.
LockState TakeLock(const wxString& path, int& fd)
{
    fd = ::open(path.fn_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return LockState::Unusable;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fd = -1;
        return LockState::Unusable;
    }
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        fd = -1;
        return busy ? LockState::Busy : LockState::Unusable;
    }
    // The holder's process id, for people reading the file; never judged.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // only a note: the lock is what counts
    }
    return LockState::Taken;
}

void Release(int& fd)
{
    if (fd >= 0)
        ::close(fd); // drops the lock
    fd = -1;
}

} // namespace

SingleInstance::SingleInstance(const wxString& storeIdentity, const wxString& lockFolder)
{
    const wxString name = LockName(storeIdentity);
    const wxString folder = lockFolder.empty() ? AppPaths::UserStateFolder() : lockFolder;
    m_requestPath = wxFileName(folder, name + ".raise").GetFullPath();
    const LockState byPath = TakeLock(wxFileName(folder, name).GetFullPath(), m_pathLock);
    // The file's own lock too: a hard link has another path but is the same
    // store. A store created later is still met by the path's lock.
    const wxString fileName = FileLockName(storeIdentity);
    const LockState byFile = byPath == LockState::Busy || fileName.empty()
        ? LockState::Unusable
        : TakeLock(wxFileName(folder, fileName).GetFullPath(), m_fileLock);
    m_another = byPath == LockState::Busy || byFile == LockState::Busy;
    if (m_another) {
        Release(m_pathLock);
        Release(m_fileLock);
        return;
    }
    // A request left by a start that ended in the middle must not bring
    // forward a window that was started minimised on purpose.
    if (m_pathLock >= 0 || m_fileLock >= 0)
        TakeRequest();
}

SingleInstance::~SingleInstance()
{
    Release(m_pathLock);
    Release(m_fileLock);
}

bool SingleInstance::AnotherIsRunning() const
{
    return m_another;
}

wxString SingleInstance::FileLockName(const wxString& storeIdentity)
{
    struct stat info;
    if (storeIdentity.empty() || ::stat(storeIdentity.fn_str(), &info) != 0)
        return wxString();
    return LockName(wxString::Format("file:%llu:%llu",
        static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)));
}

#endif

bool SingleInstance::AskToComeForward(std::chrono::milliseconds wait) const
{
#ifdef __WINDOWS__
    // Before the request is seen: only the foreground process may hand the
    // foreground on. This start has it (the user just started it), the
    // running copy does not, and its process id is unknown here.
    ::AllowSetForegroundWindow(ASFW_ANY);
#endif
    wxFileName::Mkdir(wxFileName(m_requestPath).GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFile request;
    if (!request.Create(m_requestPath, true, wxS_IRUSR | wxS_IWUSR))
        return false;
    request.Close();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!wxFileExists(m_requestPath))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Taken at the last moment, or withdrawn now.
    return !wxRemoveFile(m_requestPath);
}

bool SingleInstance::TakeRequest() const
{
    return wxFileExists(m_requestPath) && wxRemoveFile(m_requestPath);
}

wxString SingleInstance::LockName(const wxString& storeIdentity)
{
    // A hash keeps the name short and free of path separators, which a
    // Windows mutex name may not hold. FNV-1a, 64 bits, over UTF-8.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : storeIdentity.utf8_string()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    return wxString::Format("calyraweather-%016llx.lock", static_cast<unsigned long long>(hash));
}

wxString SingleInstance::DefaultLockFolder()
{
#ifdef __WINDOWS__
    return wxString();
#else
    // The runtime folder, which is emptied at every boot, keeps the lock
    // files out of the user's home. Cron gives no XDG_RUNTIME_DIR, so its
    // usual place is tried too; without either, the state folder beside the
    // log.
    wxString runtime;
    if (!wxGetEnv("XDG_RUNTIME_DIR", &runtime) || !wxIsAbsolutePath(runtime))
        runtime = wxString::Format("/run/user/%lu", static_cast<unsigned long>(getuid()));
    wxFileName folder = wxFileName::DirName(runtime);
    if (folder.DirExists()) {
        folder.AppendDir("calyraweather");
        if (folder.Mkdir(0700, wxPATH_MKDIR_FULL))
            return folder.GetPath();
    }
    const wxString state = AppPaths::UserStateFolder();
    wxFileName::Mkdir(state, 0700, wxPATH_MKDIR_FULL);
    return state;
#endif
}
