#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

// A failed system call: the system's error number (errno, or GetLastError on
// Windows) and the system's own text for it. Zero means success.
struct SystemError {
    int code = 0;
    wxString text;

    explicit operator bool() const { return code != 0; }
};

// The system's error for a number, with the system's text.
SystemError SystemErrorFromCode(int code);

// The few file operations the export writer uses. The writer takes them as an
// interface so that tests can make one of them fail the way a full disk, an
// I/O error or a folder that refuses new files does; with the process
// running as root, folder permissions alone cannot show that.
class ExportFileOps {
public:
    using Handle = std::intptr_t; // a file descriptor, or a Windows HANDLE

    virtual ~ExportFileOps() = default;

    // The file a path really names: symbolic links are followed, even to a
    // target that does not exist yet, so that writing keeps the link. A loop
    // is an error.
    virtual SystemError ResolveLinks(const wxString& path, wxString& resolved) = 0;
    // Opens the writer's own temporary file for writing, emptied, reusing a
    // copy a killed run left behind. While it is open no other writer can
    // use it: when one holds it, this fails at once with an error IsBusy()
    // accepts. `permissionsFrom` is the file whose permissions it should get.
    virtual SystemError OpenTemp(
        const wxString& path, const wxString& permissionsFrom, Handle& handle)
        = 0;
    // Opens an existing file for reading and writing, without emptying it.
    virtual SystemError OpenExisting(const wxString& path, Handle& handle) = 0;
    // Reads the whole file, up to `limit` bytes; an error when it is longer.
    virtual SystemError ReadAll(Handle handle, std::size_t limit, std::string& bytes) = 0;
    virtual SystemError WriteAt(
        Handle handle, std::uint64_t offset, const char* data, std::size_t size)
        = 0;
    virtual SystemError SetLength(Handle handle, std::uint64_t length) = 0;
    // Waits until what was written is on the disk.
    virtual SystemError Sync(Handle handle) = 0;
    virtual SystemError Close(Handle handle) = 0;
    // Puts `source` in the place of `target` in one step. On Windows a reader
    // holding the target makes it fail at once with an error IsBusy() accepts.
    // Where ReplaceWhileOpen() is true, `source` may still be open, so its
    // lock keeps other writers out until it is in place.
    virtual SystemError Replace(const wxString& source, const wxString& target) = 0;
    virtual void Remove(const wxString& path) = 0;

    // The folder refuses new files (read-only folder or file system, no
    // permission): the one case where writing in place is allowed.
    virtual bool RefusesNewFiles(const SystemError& error) const = 0;
    // Another program holds the file: retrying later can succeed.
    virtual bool IsBusy(const SystemError& error) const = 0;
    // Whether the temporary file can be renamed while it is open (POSIX); on
    // Windows it is closed first.
    virtual bool ReplaceWhileOpen() const
    {
#ifdef __WINDOWS__
        return false;
#else
        return true;
#endif
    }
};

// The real operations of this system.
ExportFileOps& SystemExportFileOps();

// The rule of the kernel's protected_symlinks, for links the writer follows
// itself: a link in a sticky, world-writable folder (such as /tmp) is
// followed only when its owner is the caller or the folder's owner, so that
// a link another user planted there cannot steer a write elsewhere. Owners
// are user ids; `folderMode` holds the folder's permission bits.
bool MayFollowLink(unsigned long linkOwner, unsigned long folderMode, unsigned long folderOwner,
    unsigned long caller);
