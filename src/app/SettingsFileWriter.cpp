/*
 * Each platform has its own build of the same two functions. The writer puts the bytes in a
 * temporary file in the target's folder, since a rename replaces in one step only within one file
 * system, and flushes them first so that the new name never points to unwritten data. After the
 * rename only the POSIX folder sync is left, and its result does not count.
 */
#include "app/SettingsFileWriter.h"

#include <wx/filename.h>

#ifdef __WINDOWS__
#include <wx/file.h>
#include <wx/msw/wrapwin.h>
#else
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <vector>

#ifdef __WINDOWS__

bool WriteSettingsFile(const wxString& path, const std::string& bytes, bool)
{
    // The user's profile keeps others out on Windows.
    const wxString temp = path + ".new";
    {
        // This block ends the file's life before the move, which Windows would refuse while it is
        // open.
        wxFile file;
        if (!file.Create(temp, true) || file.Write(bytes.data(), bytes.size()) != bytes.size()
            || !file.Flush()) {
            file.Close();
            wxRemoveFile(temp);
            return false;
        }
    }
    if (!::MoveFileExW(
            temp.wc_str(), path.wc_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        wxRemoveFile(temp);
        return false;
    }
    return true;
}

bool IsReadableByOthers(const wxString&)
{
    return false;
}

#else

namespace {

// The permissions a new file gets from the process's umask.
mode_t DefaultFileMode()
{
    // umask() can be read only by setting it, so the old mask goes back at once; with 022 the
    // result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take fewer bytes than asked: if 60 of 100 go, the next round sends 40 from
        // offset 60.
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool WriteSettingsFile(const wxString& path, const std::string& bytes, bool secret)
{
    const wxFileName name(path);
    const std::string target(path.fn_str());
    const std::string folder(name.GetPath().empty() ? "." : name.GetPath().fn_str().data());
    std::string pattern = folder + "/." + std::string(name.GetFullName().fn_str()) + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    // mkstemp() writes the chosen name over the X's, so it needs a writable buffer ending in NUL.
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data()); // owner-only from the start
    if (fd < 0)
        return false;
    bool ok = true;
    if (!secret) {
        struct stat old { };
        const mode_t mode
            = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : DefaultFileMode();
        ok = ::fchmod(fd, mode) == 0;
    }
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close() stands first so that it runs even after a failure.
    ok = ::close(fd) == 0 && ok;
    // rename() replaces the old file in one step: it is never missing.
    if (!ok || ::rename(temp.data(), target.c_str()) != 0) {
        ::unlink(temp.data());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool IsReadableByOthers(const wxString& path)
{
    struct stat status { };
    // Mode 0640 gives true through the group bit, 0600 gives false.
    return ::stat(path.fn_str(), &status) == 0 && (status.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

#endif
