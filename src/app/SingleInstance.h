#pragma once

#include <wx/string.h>

#include <chrono>
#include <memory>

#ifdef __WINDOWS__
class wxSingleInstanceChecker;
#endif

// One running updater per settings store: the window and the headless runner
// take the same lock, named after the store, so two copies never write the
// same export file. The lock is released when the object goes or the process
// ends, however it ends: on Linux it is an advisory lock (flock) on the lock
// file, which the kernel drops with the process, so no process id is ever
// judged; on Windows a named mutex.
class SingleInstance {
public:
    // Which program holds the lock, as a second start is told.
    enum class Role { Window, Runner };
    struct Holder {
        long pid = 0; // 0: not known (an older copy, or the note could not be read)
        Role role = Role::Window;
    };

    // storeIdentity names the store (SettingsStore::Identity); lockFolder
    // holds the lock file on Linux and is ignored on Windows, where the
    // lock is a named mutex. role is written down for a second start.
    explicit SingleInstance(const wxString& storeIdentity,
        const wxString& lockFolder = DefaultLockFolder(), Role role = Role::Window);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another process (or another object in this one) holds the
    // lock of the same store. When the lock cannot be made at all (a
    // read-only home folder) this is false: the program still runs.
    bool AnotherIsRunning() const;

    // For a second start: the process that holds the lock and which program
    // it is, as it noted them when it took the lock.
    Holder RunningHolder() const;

    // Whether some process holds the lock of the store now, without taking it.
    static bool IsHeld(
        const wxString& storeIdentity, const wxString& lockFolder = DefaultLockFolder());

    // Bringing the running copy forward. A second start leaves a request
    // file beside the lock; a running window takes it and comes to the
    // front. The headless runner never takes it, so the second start can
    // tell the two apart.

    // For a second start: asks the running copy to come forward and waits
    // for it to take the request. False (and the request withdrawn) when
    // nobody took it in time: the running copy has no window.
    bool AskToComeForward(std::chrono::milliseconds wait) const;
    // For the running window: true once for every request made since.
    bool TakeRequest() const;

    // Closing the running copy (--quit), through a request file beside the
    // lock as above. Both programs take it, and end as their Exit or a stop
    // signal ends them.

    // For the asking start (which holds no lock): asks the copy running on
    // the store to close and waits until the lock is free. True when none
    // holds it any more; false, and the request withdrawn, after `wait`.
    static bool AskToQuit(const wxString& storeIdentity, std::chrono::milliseconds wait,
        const wxString& lockFolder = DefaultLockFolder());
    // For the running copy: true once for every request made since.
    bool TakeQuitRequest() const;

    // On Linux "calyraweather" in /run/user/UID, which a reboot empties,
    // or else ~/.local/state/calyraweather with the home folder of the
    // password database: never taken from the environment, so a runner
    // started by cron meets the window's lock. Created when missing. Empty
    // on Windows.
    static wxString DefaultLockFolder();

    // The lock's name for a store: the same store always gives the same name.
    static wxString LockName(const wxString& storeIdentity);

    // On Linux, the name of the lock that follows the settings file itself
    // (its device and inode), so that a hard link to it is the same store.
    // Empty when the file does not exist (yet).
    static wxString FileLockName(const wxString& storeIdentity);

private:
#ifdef __WINDOWS__
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
#else
    // Open descriptors that hold the locks; -1 when not held.
    int m_pathLock = -1;
    int m_fileLock = -1;
    bool m_another = false;
#endif
    wxString m_requestPath;
    wxString m_quitPath;
    wxString m_holderPath; // where the holder's note is: the lock file itself on Linux
};
