/*
 * Opens a path and refuses what is not a plain file. Outside Windows the check is made on the
 * opened descriptor, so the file examined is the one the caller gets; on Windows a folder is ruled
 * out before the open.
 */
#include "app/RegularFile.h"

#include <wx/filefn.h>

#include <cerrno>

#ifndef __WINDOWS__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

RegularFileState OpenRegularFile(const wxString& path, wxFile::OpenMode mode, wxFile& file)
{
#ifdef __WINDOWS__
    if (wxDirExists(path))
        return RegularFileState::NotRegular;
    return file.Open(path, mode) ? RegularFileState::Opened : RegularFileState::Failed;
#else
    // O_NONBLOCK keeps the open from waiting on a FIFO; O_NOCTTY keeps a terminal from becoming
    // the controlling one.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (mode == wxFile::write_append)
        flags |= O_WRONLY | O_APPEND | O_CREAT;
    else
        flags |= O_RDONLY;
    const int fd = ::open(path.fn_str(), flags, 0666);
    // Opening a folder for writing gives EISDIR, and a FIFO without a reader gives ENXIO.
    if (fd < 0)
        return errno == EISDIR || errno == ENXIO ? RegularFileState::NotRegular
                                                 : RegularFileState::Failed;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return RegularFileState::NotRegular;
    }
    // Plain files never block; reads and writes wait as usual from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here on `file` owns the descriptor and closes it.
    file.Attach(fd);
    return RegularFileState::Opened;
#endif
}
