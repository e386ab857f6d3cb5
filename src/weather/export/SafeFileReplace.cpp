#include "weather/export/SafeFileReplace.h"

#include "weather/export/ExportFileOps.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How long a busy file (a reader on Windows, another writer) is waited for.
constexpr std::chrono::milliseconds kBusyWait { 2000 };
// The old text is kept to put it back if an in-place write breaks off; a
// file larger than this is not an export file of ours anyway.
constexpr std::size_t kRestoreLimit = 1 << 20;

// Runs a step again while it fails in a way that waiting can mend, for at
// most kBusyWait.
template <typename Step, typename Retryable>
SystemError RetryWhileBusy(Step step, Retryable retryable)
{
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + kBusyWait;
    // A reader that opens and closes the file in a loop leaves only brief
    // gaps, and every try is a chance to meet one: the first tries follow
    // each other at once. Measured under Wine with such a reader, pauses of
    // 2 ms left 24 of 300 writes busy after 2 s; trying at once, none, the
    // slowest replaced after 167 ms. A reader that keeps the file longer is
    // then waited for without keeping a processor busy.
    const Clock::time_point eager = start + kBusyWait / 10;
    for (;;) {
        const SystemError error = step();
        const Clock::time_point now = Clock::now();
        if (!error || !retryable(error) || now >= deadline)
            return error;
        if (now < eager)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(
                std::min<Clock::duration>(std::chrono::milliseconds(2), deadline - now));
    }
}

// A fault of the path itself, found before any file operation; numbered like
// the C library does, which Windows' own numbering does not follow.
SystemError PathError(int code)
{
#ifdef __WINDOWS__
    SystemError error;
    error.code = code;
    error.text = wxString(std::strerror(code));
    return error;
#else
    return SystemErrorFromCode(code);
#endif
}

SystemError NotRegularFileError()
{
    SystemError error = PathError(EINVAL);
    // TRANSLATORS: why the export file was not written: its path names a
    // pipe, a device or a socket
    error.text = _("not a regular file (a pipe, a device or a socket); it was left alone");
    return error;
}

ExportOutcome Finish(ExportOutcome outcome, ExportResult result, const SystemError& error)
{
    outcome.result = result;
    outcome.error = error.text;
    return outcome;
}

// The new text padded with blank lines to `length`, so that it covers all of
// an old text that long: the file is then a whole file of the new values
// before its length is set, and after it.
std::string PaddedTo(const std::string& bytes, std::size_t length)
{
    std::string padded = bytes;
    if (padded.size() < length && (length - padded.size()) % 2 == 1)
        padded += "\n";
    while (padded.size() < length)
        padded += "\r\n";
    return padded;
}

// Only for a folder that refuses new files. The new text, padded with blank
// lines to the old length, goes over the old in one write and the length is
// set afterwards, so the file is never empty, never shorter than the old
// text, and never holds lines of both; if that breaks off, the old text is
// put back.
ExportOutcome WriteInPlace(ExportFileOps& ops, const wxString& target, const std::string& bytes,
    const SystemError& refusal, ExportOutcome outcome)
{
    ExportFileOps::Handle file = 0;
    if (ops.OpenExisting(target, file))
        return Finish(outcome, ExportResult::Failed, refusal);
    std::string old;
    const bool canRestore = !ops.ReadAll(file, kRestoreLimit, old);
    const std::string padded = PaddedTo(bytes, canRestore ? old.size() : 0);
    SystemError error = ops.WriteAt(file, 0, padded.data(), padded.size());
    if (!error && padded.size() != bytes.size())
        error = ops.Sync(file); // the padded file first: a kill leaves that
    if (!error)
        error = ops.SetLength(file, bytes.size());
    if (!error)
        error = ops.Sync(file);
    if (error && canRestore && !ops.WriteAt(file, 0, old.data(), old.size())
        && !ops.SetLength(file, old.size()))
        ops.Sync(file);
    const SystemError closed = ops.Close(file);
    if (!error)
        error = closed;
    if (error)
        return Finish(outcome, ExportResult::Failed, error);
    return Finish(outcome, ExportResult::WrittenInPlace, refusal);
}

} // namespace

wxString AbsoluteOutputPath(const wxString& path)
{
    wxFileName name(path);
    if (name.HasName())
        name.MakeAbsolute();
    return name.GetFullPath();
}

wxString ExportTempPath(const wxString& target)
{
    const wxFileName name(target);
    return wxFileName(name.GetPath(), "." + name.GetFullName() + ".calyra-tmp").GetFullPath();
}

ExportOutcome ReplaceFileSafely(ExportFileOps& ops, const wxString& path, const std::string& bytes)
{
    ExportOutcome outcome;
    outcome.path = AbsoluteOutputPath(path);
    if (!wxFileName(path).HasName())
        return Finish(outcome, ExportResult::Failed, PathError(path.empty() ? ENOENT : EISDIR));

    wxString target;
    if (const SystemError error = ops.ResolveLinks(outcome.path, target))
        return Finish(outcome, ExportResult::Failed, error);
    if (wxFileName::DirExists(target))
        return Finish(outcome, ExportResult::Failed, PathError(EISDIR));
    // A pipe or a device there is not the playout's file: replacing it would
    // take it away from whoever uses it (as root, even /dev/null).
    if (wxFileName::Exists(target, wxFILE_EXISTS_ANY)
        && !wxFileName::Exists(target, wxFILE_EXISTS_REGULAR))
        return Finish(outcome, ExportResult::Failed, NotRegularFileError());

    const wxString tempPath = ExportTempPath(target);
    ExportFileOps::Handle temp = 0;
    SystemError error = RetryWhileBusy([&] { return ops.OpenTemp(tempPath, target, temp); },
        [&](const SystemError& e) { return !ops.RefusesNewFiles(e) && ops.IsBusy(e); });
    if (error) {
        if (ops.RefusesNewFiles(error))
            return WriteInPlace(ops, target, bytes, error, outcome);
        // Not ours to remove: another writer may hold it.
        return Finish(
            outcome, ops.IsBusy(error) ? ExportResult::Busy : ExportResult::Failed, error);
    }

    error = ops.WriteAt(temp, 0, bytes.data(), bytes.size());
    if (!error)
        error = ops.Sync(temp);
    // Where the system allows it the temporary file stays open, and locked,
    // until it is in place: another writer that took it between the close
    // and the rename could empty it just before it became the export file.
    const bool closeFirst = !ops.ReplaceWhileOpen();
    if (closeFirst) {
        const SystemError closed = ops.Close(temp);
        if (!error)
            error = closed;
    }
    if (error) {
        if (!closeFirst)
            ops.Close(temp);
        ops.Remove(tempPath);
        return Finish(outcome, ExportResult::Failed, error);
    }
    // Never in place because a reader is busy: wait for it, or leave the old
    // file whole.
    error = RetryWhileBusy([&] { return ops.Replace(tempPath, target); },
        [&](const SystemError& e) { return ops.IsBusy(e); });
    if (!closeFirst) {
        const SystemError closed = ops.Close(temp);
        if (!error)
            error = closed;
    }
    if (error) {
        ops.Remove(tempPath);
        return Finish(
            outcome, ops.IsBusy(error) ? ExportResult::Busy : ExportResult::Failed, error);
    }
    return Finish(outcome, ExportResult::Written, SystemError());
}
