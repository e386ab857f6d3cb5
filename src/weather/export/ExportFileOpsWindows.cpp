/*
 * Does the export writer's file work through the Win32 API. Sharing modes take the place of locks:
 * OpenTemp's handle shuts out all other opens, and so has to be closed before Replace can move the
 * file. Reads and writes carry their own offsets in an OVERLAPPED although the handles are
 * synchronous. Failures are Windows error numbers, which RefusesNewFiles and IsBusy interpret.
 */
#include "weather/export/ExportFileOps.h"

#ifdef __WINDOWS__

#include <wx/msw/wrapwin.h>

#include <algorithm>

namespace {

SystemError LastError()
{
    return SystemErrorFromCode(static_cast<int>(::GetLastError()));
}

HANDLE Native(ExportFileOps::Handle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

class WindowsExportFileOps final : public ExportFileOps {
public:
    SystemError ResolveLinks(const wxString& path, wxString& resolved) override
    {
        // Links to an export file are a rarity here: the path is used as given.
        resolved = path;
        return SystemError();
    }

    SystemError OpenTemp(const wxString& path, const wxString&, Handle& handle) override
    {
        // No sharing at all: a second writer gets a sharing violation, and
        // a copy a killed run left behind is emptied and reused.
        const HANDLE file = ::CreateFileW(path.wc_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
            FILE_ATTRIBUTE_NORMAL, nullptr);
        // Success is read from the handle, not the last error: CREATE_ALWAYS leaves
        // ERROR_ALREADY_EXISTS there when it reuses a file.
        if (file == INVALID_HANDLE_VALUE)
            return LastError();
        handle = reinterpret_cast<Handle>(file);
        return SystemError();
    }

    SystemError OpenExisting(const wxString& path, Handle& handle) override
    {
        const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        HANDLE file = ::CreateFileW(path.wc_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // The file may allow writing only; ReadAll fails on a handle opened this way.
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
            file = ::CreateFileW(path.wc_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return LastError();
        handle = reinterpret_cast<Handle>(file);
        return SystemError();
    }

    SystemError ReadAll(Handle handle, std::size_t limit, std::string& bytes) override
    {
        bytes.clear();
        char buffer[8192];
        for (;;) {
            OVERLAPPED at {};
            at.Offset = static_cast<DWORD>(bytes.size());
            // The size is widened first, since shifting a 32-bit size_t by 32 is undefined.
            at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(bytes.size()) >> 32);
            DWORD got = 0;
            if (!::ReadFile(Native(handle), buffer, sizeof buffer, &got, &at)) {
                // With an OVERLAPPED, a read at the end of the file fails with this code instead
                // of returning 0 bytes, so it means the file is complete.
                if (::GetLastError() == ERROR_HANDLE_EOF)
                    return SystemError();
                return LastError();
            }
            if (got == 0)
                return SystemError();
            bytes.append(buffer, got);
            if (bytes.size() > limit)
                return SystemErrorFromCode(ERROR_FILE_TOO_LARGE);
        }
    }

    SystemError WriteAt(
        Handle handle, std::uint64_t offset, const char* data, std::size_t size) override
    {
        while (size > 0) {
            OVERLAPPED at {};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            // WriteFile takes a 32-bit count, and 4 GiB cast to it would become 0. Pieces of at
            // most 1 GiB avoid that: 2.5 GiB goes out as 1, 1 and 0.5.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
            DWORD done = 0;
            if (!::WriteFile(Native(handle), data, chunk, &done, &at))
                return LastError();
            if (done == 0)
                return SystemErrorFromCode(ERROR_WRITE_FAULT);
            data += done;
            size -= done;
            offset += done;
        }
        return SystemError();
    }

    SystemError SetLength(Handle handle, std::uint64_t length) override
    {
        // Sets the length by value: SetEndOfFile would cut at the file pointer, which the reads
        // and writes above move.
        FILE_END_OF_FILE_INFO end {};
        end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
        if (!::SetFileInformationByHandle(Native(handle), FileEndOfFileInfo, &end, sizeof end))
            return LastError();
        return SystemError();
    }

    SystemError Sync(Handle handle) override
    {
        // FlushFileBuffers needs write access, which both open methods ask for.
        if (!::FlushFileBuffers(Native(handle)))
            return LastError();
        return SystemError();
    }

    SystemError Close(Handle handle) override
    {
        if (!::CloseHandle(Native(handle)))
            return LastError();
        return SystemError();
    }

    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails rather than turning into a copy
    // that readers could see half done.
    SystemError Replace(const wxString& source, const wxString& target) override
    {
        // One rename that replaces the target, not ReplaceFileW: that one
        // takes several steps, each a chance for a reader to get in the way,
        // and under Wine every failed call leaves an empty "rf*.tmp" file in
        // the folder.
        if (::MoveFileExW(source.wc_str(), target.wc_str(),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return SystemError();
        return LastError();
    }

    void Remove(const wxString& path) override { ::DeleteFileW(path.wc_str()); }

    bool RefusesNewFiles(const SystemError& error) const override
    {
        return error.code == ERROR_ACCESS_DENIED || error.code == ERROR_WRITE_PROTECT;
    }

    bool IsBusy(const SystemError& error) const override
    {
        // ERROR_ACCESS_DENIED satisfies RefusesNewFiles too, so the code alone does not tell the
        // two cases apart; it matters which operation failed.
        switch (error.code) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_ACCESS_DENIED: // a target open without delete sharing
            return true;
        default:
            return false;
        }
    }
};

} // namespace

ExportFileOps& SystemExportFileOps()
{
    // Built on the first call and shared by all callers, which works because the class has no
    // fields.
    static WindowsExportFileOps ops;
    return ops;
}

#endif
