#include "app/SingleInstance.h"

#include "app/AppPaths.h"

#include <wx/filename.h>
#include <wx/snglinst.h>

#include <cstdint>

SingleInstance::SingleInstance(const wxString& storeIdentity, const wxString& lockFolder)
    : m_checker(std::make_unique<wxSingleInstanceChecker>())
{
    if (!m_checker->Create(LockName(storeIdentity), lockFolder))
        m_checker.reset();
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
    const wxScopedCharBuffer bytes = storeIdentity.utf8_str();
    for (size_t i = 0; i < bytes.length(); ++i) {
        hash ^= static_cast<unsigned char>(bytes.data()[i]);
        hash *= 1099511628211ULL;
    }
    return wxString::Format("calyraweather-%016llx.lock", static_cast<unsigned long long>(hash));
}

wxString SingleInstance::DefaultLockFolder()
{
#ifdef __WINDOWS__
    return wxString();
#else
    // Beside the log. Not the runtime folder: a cron job has none, and it
    // must still meet a runner started by the user's service manager.
    const wxString folder = AppPaths::UserStateFolder();
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
#endif
}
