/*
 * Does the export writer's file work with POSIX calls. ResolveLinks finds the real file behind a
 * path, so that a rename onto it leaves the link standing. OpenTemp hands out a locked, emptied
 * descriptor; the lock belongs to the open file, not to its name, so it lasts through Replace
 * until Close. Reads and writes pass their own offsets and do not depend on a file position.
 * Failures come back as errno values, which RefusesNewFiles and IsBusy sort into kinds.
 */
#include "weather/export/ExportFileOps.h"

#ifndef __WINDOWS__

#include <wx/filename.h>

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

SystemError LastError()
{
    return SystemErrorFromCode(errno);
}

int Fd(ExportFileOps::Handle handle)
{
    return static_cast<int>(handle);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The text of a symbolic link; an empty text when it cannot be read.
wxString LinkText(const wxString& link, SystemError& error)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(link.fn_str(), buffer.data(), buffer.size());
        if (length < 0) {
            error = LastError();
            return wxString();
        }
        // readlink cuts a long text without an error, so a full buffer counts as cut: 256 bytes in
        // a buffer of 256 are read again with 512.
        if (static_cast<std::size_t>(length) < buffer.size())
            return wxString(buffer.data(), *wxConvFileName, static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

class PosixExportFileOps final : public ExportFileOps {
public:
    SystemError ResolveLinks(const wxString& path, wxString& resolved) override
    {
        wxString current = path;
        for (int links = 0;; ++links) {
            struct stat info;
            if (::lstat(current.fn_str(), &info) != 0) {
                if (errno != ENOENT)
                    return LastError();
                break; // a file still to be created
            }
            if (!S_ISLNK(info.st_mode))
                break;
            // The 40th link is still followed; a 41st gives ELOOP, which also ends a loop of
            // links.
            if (links == kMaxLinks)
                return SystemErrorFromCode(ELOOP);
            // As the kernel's protected_symlinks would, whether or not it
            // is switched on: refused as a permission.
            const std::string link(current.fn_str());
            const std::size_t slash = link.rfind('/');
            // The folder holding the link: "out.txt" gives ".", "/out.txt" gives "/",
            // "/tmp/out.txt" gives "/tmp".
            const std::string folderPath = slash == std::string::npos ? "."
                : slash == 0                                          ? "/"
                                                                      : link.substr(0, slash);
            struct stat folder;
            // stat, not lstat: when the folder is itself reached through a link, the mode and
            // owner of the real folder count.
            if (::stat(folderPath.c_str(), &folder) != 0)
                return LastError();
            if (!MayFollowLink(info.st_uid, folder.st_mode, folder.st_uid, ::geteuid()))
                return SystemErrorFromCode(EACCES);
            SystemError error;
            wxFileName next(LinkText(current, error));
            if (error)
                return error;
            if (!next.HasName())
                return SystemErrorFromCode(EISDIR);
            // A relative target counts from the link's folder, not the working directory:
            // /srv/out/a.txt pointing to ../b.txt gives /srv/b.txt.
            next.MakeAbsolute(wxFileName(current).GetPath());
            current = next.GetFullPath();
        }
        resolved = current;
        return SystemError();
    }

    // Opens without O_TRUNC, then locks, checks the name and only then empties: truncating in the
    // open would cut a file another writer still holds.
    SystemError OpenTemp(
        const wxString& path, const wxString& permissionsFrom, Handle& handle) override
    {
        bool removedForeign = false;
        for (int attempt = 0; attempt < 10; ++attempt) {
            // O_NONBLOCK: something that is not a file at this name must not
            // make the open wait.
            const int fd = ::open(
                path.fn_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
            if (fd < 0) {
                const SystemError error = LastError();
                // A copy left by another user's run that we may not open:
                // it is still our own name, so it goes, once.
                struct stat info;
                // Only a regular file is removed, and only once; if a later open is refused too,
                // the error goes back to the caller, where RefusesNewFiles accepts it.
                if ((error.code == EACCES || error.code == EPERM) && !removedForeign
                    && ::lstat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode)
                    && ::unlink(path.fn_str()) == 0) {
                    removedForeign = true;
                    continue;
                }
                return error;
            }
            // The lock tells two writers of the same file apart. A file
            // system without locks leaves that to the single instance.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EINVAL
                && errno != EOPNOTSUPP) {
                // Saved before close, which may change errno. A lock held elsewhere arrives as
                // EWOULDBLOCK, which IsBusy accepts.
                const SystemError error = LastError();
                ::close(fd);
                return error;
            }
            // The name may have moved on while we waited: the writer before
            // us renamed this file into place. Then it is not ours to empty.
            struct stat opened, named;
            if (::fstat(fd, &opened) != 0) {
                const SystemError error = LastError();
                ::close(fd);
                return error;
            }
            if (::lstat(path.fn_str(), &named) != 0 || !SameFile(opened, named)) {
                ::close(fd);
                continue;
            }
            if (!S_ISREG(opened.st_mode)) {
                ::close(fd);
                return SystemErrorFromCode(EINVAL);
            }
            struct stat target;
            // The mask keeps the permission bits and drops the file type: 0100640 becomes 0640.
            // With no file at permissionsFrom, stat fails and the mode stays as it is, which is no
            // error.
            if (::ftruncate(fd, 0) != 0
                || (::stat(permissionsFrom.fn_str(), &target) == 0
                    && ::fchmod(fd, target.st_mode & 07777) != 0)) {
                const SystemError error = LastError();
                ::close(fd);
                return error;
            }
            handle = fd;
            return SystemError();
        }
        // Ten passes without a stable name; IsBusy accepts EAGAIN, so the caller may try later.
        return SystemErrorFromCode(EAGAIN);
    }

    SystemError OpenExisting(const wxString& path, Handle& handle) override
    {
        int fd = ::open(path.fn_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        // A file may allow writing but not reading. ReadAll on such a write-only descriptor fails
        // with EBADF.
        if (fd < 0 && errno == EACCES)
            fd = ::open(path.fn_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return LastError();
        struct stat info;
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return SystemErrorFromCode(EINVAL);
        }
        handle = fd;
        return SystemError();
    }

    SystemError ReadAll(Handle handle, std::size_t limit, std::string& bytes) override
    {
        bytes.clear();
        char buffer[8192];
        for (;;) {
            const ssize_t got = ::pread(Fd(handle), buffer, sizeof buffer, bytes.size());
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return LastError();
            }
            if (got == 0)
                return SystemError();
            bytes.append(buffer, static_cast<std::size_t>(got));
            // With a limit of 10000, a 10000-byte file comes in as 8192, 1808 and 0 bytes and
            // succeeds; one byte more gives EFBIG, with the bytes read left in `bytes`.
            if (bytes.size() > limit)
                return SystemErrorFromCode(EFBIG);
        }
    }

    SystemError WriteAt(
        Handle handle, std::uint64_t offset, const char* data, std::size_t size) override
    {
        while (size > 0) {
            // pwrite may take only part: of 10000 bytes, 4096 done leaves 5904 to write 4096
            // further on.
            const ssize_t done = ::pwrite(Fd(handle), data, size, static_cast<off_t>(offset));
            if (done < 0) {
                if (errno == EINTR)
                    continue;
                return LastError();
            }
            if (done == 0)
                return SystemErrorFromCode(EIO);
            data += done;
            size -= static_cast<std::size_t>(done);
            offset += static_cast<std::uint64_t>(done);
        }
        return SystemError();
    }

    SystemError SetLength(Handle handle, std::uint64_t length) override
    {
        if (::ftruncate(Fd(handle), static_cast<off_t>(length)) != 0)
            return LastError();
        return SystemError();
    }

    SystemError Sync(Handle handle) override
    {
        if (::fsync(Fd(handle)) != 0)
            return LastError();
        return SystemError();
    }

    SystemError Close(Handle handle) override
    {
        // Linux has already released the descriptor when close is interrupted; a second close
        // could hit one that another thread has just opened.
        if (::close(Fd(handle)) != 0 && errno != EINTR)
            return LastError();
        return SystemError();
    }

    SystemError Replace(const wxString& source, const wxString& target) override
    {
        // rename swaps the name in one step but only within one file system, so the source must
        // lie on the target's; otherwise it fails with EXDEV.
        if (::rename(source.fn_str(), target.fn_str()) != 0)
            return LastError();
        return SystemError();
    }

    void Remove(const wxString& path) override { ::unlink(path.fn_str()); }

    bool RefusesNewFiles(const SystemError& error) const override
    {
        // ENOSPC is not among them, so a full disk does not count as a folder that refuses new
        // files.
        return error.code == EACCES || error.code == EPERM || error.code == EROFS;
    }

    bool IsBusy(const SystemError& error) const override
    {
        return error.code == EWOULDBLOCK || error.code == EAGAIN;
    }
};

} // namespace

ExportFileOps& SystemExportFileOps()
{
    static PosixExportFileOps ops;
    return ops;
}

#endif
