#include "app/SingleInstance.h"

#include "app/AppPaths.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#ifndef __WINDOWS__
#include <unistd.h>
#endif

#include <cstdint>
#include <thread>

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

bool SingleInstance::AskToComeForward(std::chrono::milliseconds wait) const
{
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

SingleInstance::~SingleInstance() = default;

bool SingleInstance::AnotherIsRunning() const
{
    return m_checker && m_checker->IsAnotherRunning();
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
    // The lock file names the process holding it. It belongs in the runtime
    // folder, which is emptied at every boot: a lock left by a power cut
    // could otherwise name a process id that some other program has after
    // the reboot. Cron gives no XDG_RUNTIME_DIR, so its usual place is
    // tried too; without either, the state folder beside the log.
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
