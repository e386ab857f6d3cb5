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
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The requests and, on Windows, the holder's note: beside the lock file, or
// in the state folder where the lock is a mutex.
wxString RequestFolder(const wxString& lockFolder)
{
    return lockFolder.empty() ? AppPaths::UserStateFolder() : lockFolder;
}

wxString QuitPath(const wxString& storeIdentity, const wxString& lockFolder)
{
    return wxFileName(RequestFolder(lockFolder), SingleInstance::LockName(storeIdentity) + ".quit")
        .GetFullPath();
}

std::string HolderNote(SingleInstance::Role role)
{
    return std::to_string(static_cast<long>(wxGetProcessId()))
        + (role == SingleInstance::Role::Runner ? " runner\n" : " window\n");
}

SingleInstance::Holder ParseHolderNote(const std::string& note)
{
    SingleInstance::Holder holder;
    const auto space = note.find(' ');
    holder.pid = std::strtol(note.c_str(), nullptr, 10);
    if (holder.pid < 0)
        holder.pid = 0;
    holder.role = space != std::string::npos && note.compare(space + 1, 6, "runner") == 0
        ? SingleInstance::Role::Runner
        : SingleInstance::Role::Window;
    return holder;
}

} // namespace

#ifdef __WINDOWS__

SingleInstance::SingleInstance(const wxString& storeIdentity, const wxString& lockFolder, Role role)
    : m_checker(std::make_unique<wxSingleInstanceChecker>())
{
    const wxString name = LockName(storeIdentity);
    const wxString requestFolder = RequestFolder(lockFolder);
    m_requestPath = wxFileName(requestFolder, name + ".raise").GetFullPath();
    m_quitPath = QuitPath(storeIdentity, lockFolder);
    m_holderPath = wxFileName(requestFolder, name + ".holder").GetFullPath();
    if (!m_checker->Create(name, lockFolder)) {
        m_checker.reset();
        return;
    }
    // A request left by a start that ended in the middle must not bring
    // forward a window that was started minimised on purpose, nor close it.
    if (!m_checker->IsAnotherRunning()) {
        TakeRequest();
        TakeQuitRequest();
        wxFileName::Mkdir(requestFolder, 0700, wxPATH_MKDIR_FULL);
        wxFile note;
        const std::string text = HolderNote(role);
        if (note.Create(m_holderPath, true))
            note.Write(text.data(), text.size());
    }
}

SingleInstance::Holder SingleInstance::RunningHolder() const
{
    wxFile note;
    char text[64] = {};
    if (!wxFileExists(m_holderPath) || !note.Open(m_holderPath)
        || note.Read(text, sizeof text - 1) <= 0)
        return Holder();
    return ParseHolderNote(text);
}

bool SingleInstance::IsHeld(const wxString& storeIdentity, const wxString&)
{
    wxSingleInstanceChecker checker;
    return checker.Create(LockName(storeIdentity)) && checker.IsAnotherRunning();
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
LockState TakeLock(const wxString& path, int& fd, const std::string& note)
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
    // The holder's process id and program, for a second start to name;
    // never judged: the lock is what counts.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, note.data(), note.size(), 0) < 0) {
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

// Whether another open file description holds the file's lock now.
bool LockBusy(const wxString& path)
{
    const int fd = ::open(path.fn_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false; // never made: never held
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    const bool busy = result != 0 && errno == EWOULDBLOCK;
    ::close(fd); // drops the lock if it was taken here
    return busy;
}

} // namespace

SingleInstance::SingleInstance(const wxString& storeIdentity, const wxString& lockFolder, Role role)
{
    const wxString name = LockName(storeIdentity);
    const wxString folder = RequestFolder(lockFolder);
    m_requestPath = wxFileName(folder, name + ".raise").GetFullPath();
    m_quitPath = QuitPath(storeIdentity, lockFolder);
    m_holderPath = wxFileName(folder, name).GetFullPath();
    const std::string note = HolderNote(role);
    const LockState byPath = TakeLock(m_holderPath, m_pathLock, note);
    // The file's own lock too: a hard link has another path but is the same
    // store. A store created later is still met by the path's lock.
    const wxString fileName = FileLockName(storeIdentity);
    const LockState byFile = byPath == LockState::Busy || fileName.empty()
        ? LockState::Unusable
        : TakeLock(wxFileName(folder, fileName).GetFullPath(), m_fileLock, note);
    m_another = byPath == LockState::Busy || byFile == LockState::Busy;
    if (byFile == LockState::Busy)
        m_holderPath = wxFileName(folder, fileName).GetFullPath(); // a hard link's holder
    if (m_another) {
        Release(m_pathLock);
        Release(m_fileLock);
        return;
    }
    // A request left by a start that ended in the middle must not bring
    // forward a window that was started minimised on purpose, nor close it.
    if (m_pathLock >= 0 || m_fileLock >= 0) {
        TakeRequest();
        TakeQuitRequest();
    }
}

SingleInstance::Holder SingleInstance::RunningHolder() const
{
    char text[64] = {};
    const int fd = ::open(m_holderPath.fn_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Holder();
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return got > 0 ? ParseHolderNote(text) : Holder();
}

bool SingleInstance::IsHeld(const wxString& storeIdentity, const wxString& lockFolder)
{
    const wxString folder = RequestFolder(lockFolder);
    if (LockBusy(wxFileName(folder, LockName(storeIdentity)).GetFullPath()))
        return true;
    const wxString fileName = FileLockName(storeIdentity);
    return !fileName.empty() && LockBusy(wxFileName(folder, fileName).GetFullPath());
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
    return LockName(wxString::Format("file:%llu:%llu", static_cast<unsigned long long>(info.st_dev),
        static_cast<unsigned long long>(info.st_ino)));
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

bool SingleInstance::AskToQuit(
    const wxString& storeIdentity, std::chrono::milliseconds wait, const wxString& lockFolder)
{
    if (!IsHeld(storeIdentity, lockFolder))
        return true;
    const wxString path = QuitPath(storeIdentity, lockFolder);
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFile request;
    if (!request.Create(path, true, wxS_IRUSR | wxS_IWUSR))
        return false;
    request.Close();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    bool held = true;
    while (held && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        held = IsHeld(storeIdentity, lockFolder);
    }
    // A copy that would not close must not take the request at its next start.
    if (wxFileExists(path))
        wxRemoveFile(path);
    return !held;
}

bool SingleInstance::TakeQuitRequest() const
{
    return wxFileExists(m_quitPath) && wxRemoveFile(m_quitPath);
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
    // The lock's place must not depend on the environment: cron starts a
    // runner without XDG_RUNTIME_DIR (or with another HOME) while the
    // window holds the lock, and both must meet on the same file. The
    // user's runtime folder, emptied at every boot, when the system made
    // one; else the state folder under the home folder the password
    // database gives.
    wxFileName folder = wxFileName::DirName(
        wxString::Format("/run/user/%lu", static_cast<unsigned long>(getuid())));
    if (folder.DirExists()) {
        folder.AppendDir("calyraweather");
        if (folder.Mkdir(0700, wxPATH_MKDIR_FULL))
            return folder.GetPath();
    }
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir == '/') {
        const wxString fixed = wxString::FromUTF8(user->pw_dir) + "/.local/state/calyraweather";
        if (wxFileName::Mkdir(fixed, 0700, wxPATH_MKDIR_FULL))
            return fixed;
    }
    const wxString state = AppPaths::UserStateFolder();
    wxFileName::Mkdir(state, 0700, wxPATH_MKDIR_FULL);
    return state;
#endif
}
