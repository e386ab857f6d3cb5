/*
 * Turns an observation into the export file's bytes and puts them on disk. WriteExportFile checks
 * the switch and the path, builds the whole content in memory, then tries a temporary file that
 * replaces the target, and rewrites the target in place only when that fails. The helpers report
 * success as a bool, which ends as Written or Failed.
 */
#include "weather/ExportWriter.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <atomic>
#include <cstdlib>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#else
#include <sys/stat.h>
#endif

namespace {

// A line break inside a value would start a key of its own for the reader.
std::string ValueBytes(const wxString& value)
{
    // Working on bytes is enough: in UTF-8 no part of a multi-byte character equals CR or LF. Each
    // becomes one space, so a CR LF pair leaves two.
    const wxScopedCharBuffer utf8 = value.utf8_str();
    std::string bytes(utf8.data(), utf8.length());
    for (char& c : bytes) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return bytes;
}

#ifndef __WINDOWS__
// The real file behind a symbolic link, so that replacing it keeps the link.
wxString ResolvedPath(const wxString& path)
{
    // This fails when the target does not exist yet, and the path is then used as given. On
    // success the buffer comes from malloc and must be freed here.
    char* real = ::realpath(path.fn_str(), nullptr);
    if (!real)
        return path;
    const wxString resolved = wxString(real, *wxConvFileName);
    std::free(real);
    return resolved;
}
#endif

// Creates a new, uniquely named file beside the target, with the default
// permissions (the process umask applies).
bool CreateTempFile(const wxString& target, wxFile& file, wxString& tempPath)
{
    // Shared by all calls, so two writes in one process never try the same name.
    static std::atomic<unsigned> counter { 0 };
    for (int attempt = 0; attempt < 20; ++attempt) {
        tempPath = wxString::Format(
            "%s.%lu-%u.tmp", target, static_cast<unsigned long>(wxGetProcessId()), counter++);
        // Create refuses to overwrite, so a leftover file of the same name is kept and the next
        // number is tried, up to 20 times.
        if (file.Create(tempPath, false, wxS_DEFAULT))
            return true;
        if (!wxFileExists(tempPath))
            return false; // the folder refuses new files
    }
    return false;
}

// The replacing file brings its own mode, so the target's permission bits are copied first. With
// no target yet, the defaults stay.
void CopyPermissions(const wxString& from, wxFile& to)
{
#ifndef __WINDOWS__
    struct stat info;
    if (::stat(from.fn_str(), &info) == 0)
        ::fchmod(to.fd(), info.st_mode & 07777);
#else
    wxUnusedVar(from);
    wxUnusedVar(to);
#endif
}

bool ReplaceFile(const wxString& source, const wxString& target)
{
#ifdef __WINDOWS__
    // A reader that holds the file open without delete sharing blocks the
    // replace for a moment; it usually lets go quickly.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (::MoveFileExW(source.wc_str(), target.wc_str(),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION
            && error != ERROR_LOCK_VIOLATION)
            return false;
        // Ten tries with 50 ms after each hold the calling thread for about half a second at most;
        // any other error ends the loop at once.
        wxMilliSleep(50);
    }
    return false;
#else
    // rename swaps the file in one step only within one file system, hence the temporary file
    // beside the target.
    return ::rename(source.fn_str(), target.fn_str()) == 0;
#endif
}

bool WriteAll(wxFile& file, const std::string& bytes)
{
    return file.Write(bytes.data(), bytes.size()) == bytes.size();
}

bool WriteViaTempFile(const wxString& target, const std::string& bytes)
{
    wxFile temp;
    wxString tempPath;
    if (!CreateTempFile(target, temp, tempPath))
        return false;
    CopyPermissions(target, temp);
    bool done = WriteAll(temp, bytes) && temp.Flush();
    // Close stands before "done" so that it runs even after a failed write. The file must be
    // flushed and closed before it is moved or removed.
    done = temp.Close() && done;
    done = done && ReplaceFile(tempPath, target);
    if (!done)
        wxRemoveFile(tempPath);
    return done;
}

bool WriteInPlace(const wxString& target, const std::string& bytes)
{
    wxFile file;
    // Opening for writing empties the target at once, which is why this way comes second.
    if (!file.Open(target, wxFile::write))
        return false;
    const bool written = WriteAll(file, bytes);
    return file.Close() && written;
}

} // namespace

std::string ExportFileBytes(const Observation& obs)
{
    std::string out;
    const auto line = [&out](const char* key, const std::string& value) {
        out += key;
        out += value;
        out += "\r\n";
    };
    out += "[weather]\r\n";
    line("location=", ValueBytes(obs.location));
    out += "degreeType=C\r\n";
    out += "windSpeedUnits=km/h\r\n";
    line("temperatureDecimals=", ValueBytes(obs.temperatureDecimals));
    // An unknown temperature is empty and still gives its line, "temperature=", so the number and
    // order of lines never change.
    line("temperature=", ValueBytes(obs.temperature));
    line("humidity=", ValueBytes(obs.humidity));
    line("wind=", ValueBytes(obs.wind));
    line("windDirection=", ValueBytes(obs.windDirection));
    line("observationTime=", ValueBytes(obs.observationTime));
    line("observationPoint=", ValueBytes(obs.observationPoint));
    return out;
}

ExportResult WriteExportFile(const Observation& obs, bool enable, const wxString& path)
{
    if (!enable)
        return ExportResult::Disabled;
    wxFileName name(path);
    if (!name.HasName())
        return ExportResult::Failed;
    name.MakeAbsolute();
    if (!wxFileName::DirExists(name.GetPath()))
        return ExportResult::Failed;

    wxString target = name.GetFullPath();
#ifndef __WINDOWS__
    // Resolved before writing, so the temporary file lands in the real file's folder, not the
    // link's.
    target = ResolvedPath(target);
#endif
    const std::string bytes = ExportFileBytes(obs);
    if (WriteViaTempFile(target, bytes) || WriteInPlace(target, bytes))
        return ExportResult::Written;
    return ExportResult::Failed;
}
