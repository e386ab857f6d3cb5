// The export writer under faults the test process cannot cause for real:
// running as root, folder permissions do not stop it. A thin layer over the
// system's own file operations fails one of them the way a full disk, an I/O
// error, a read-only folder or a busy reader does.
#include "weather/export/ExportFileOps.h"
#include "weather/export/ExportWriter.h"

#include "support/ScratchFolder.h"
#include "support/SampleData.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

#ifdef __WINDOWS__
// The tests inject these codes through SystemErrorFromCode() and compare the outcome's text with
// the same call, so what they expect follows the platform's own wording.
const int kNoSpace = ERROR_DISK_FULL;
const int kIoError = ERROR_WRITE_FAULT;
const int kReadOnlyFileSystem = ERROR_WRITE_PROTECT;
const int kPermissionDenied = ERROR_ACCESS_DENIED;
const int kBusy = ERROR_SHARING_VIOLATION;
#else
const int kNoSpace = ENOSPC;
const int kIoError = EIO;
const int kReadOnlyFileSystem = EROFS;
const int kPermissionDenied = EACCES;
const int kBusy = EWOULDBLOCK;
#endif

// The system's file operations with the faults a test asks for.
class FaultyOps : public ExportFileOps {
public:
    int openTempError = 0; // opening the temporary file fails
    int tempWriteError = 0; // writing it fails after half the bytes
    int tempSyncError = 0; // the data never reaches the disk
    int inPlaceWriteError = 0; // writing over the file fails after half the bytes
    int replaceError = 0; // the replace fails ...
    // Compared with replaceCalls: a 3 here lets the first three calls fail and the fourth through,
    // while the default keeps the fault on for good.
    int replaceFailures = INT_MAX; // ... this many times
    wxString watched; // its size is taken after every in-place step
    // Keeps this value until a size has been read, so a test can tell "never measured" from a real
    // minimum.
    std::uint64_t smallestWatched = UINT64_MAX;
    // Rises only while replaceError is set, because Replace() tests that first. Without that fault
    // it stays 0 however often the file is replaced.
    int replaceCalls = 0;
    int openedInPlace = 0;
    std::vector<std::string> inPlaceStates; // the watched file after every in-place step
    std::chrono::milliseconds replaceDelay { 0 }; // a slow rename ...
    std::function<void()> onReplace; // ... and who hears of it

    SystemError ResolveLinks(const wxString& path, wxString& resolved) override
    {
        return m_real.ResolveLinks(path, resolved);
    }
    // Notes which handle belongs to the temporary file. The other operations take any different
    // handle for the export file opened in place, and choose the fault and the watching by that.
    SystemError OpenTemp(const wxString& path, const wxString& from, Handle& handle) override
    {
        if (openTempError)
            return SystemErrorFromCode(openTempError);
        const SystemError error = m_real.OpenTemp(path, from, handle);
        m_temp = error ? -1 : handle;
        return error;
    }
    // Counts the attempt even if the open fails, and looks at the file right after it, so an open
    // that empties the file would show in smallestWatched.
    SystemError OpenExisting(const wxString& path, Handle& handle) override
    {
        ++openedInPlace;
        return Watch(m_real.OpenExisting(path, handle));
    }
    SystemError ReadAll(Handle handle, std::size_t limit, std::string& bytes) override
    {
        return m_real.ReadAll(handle, limit, bytes);
    }
    // Half the bytes really are written before the fault is reported, so the file looks as a
    // broken-off write leaves it: of 200 bytes, 100 arrive and the caller still gets the error.
    SystemError WriteAt(
        Handle handle, std::uint64_t offset, const char* data, std::size_t size) override
    {
        const int fault = handle == m_temp ? tempWriteError : inPlaceWriteError;
        if (fault && !m_faultDone) {
            // False for the temporary file, whose writes therefore fail each time, and true in
            // place, where the fault comes once for each FaultyOps.
            m_faultDone = handle != m_temp; // in place: the restore must work
            Watch(handle, m_real.WriteAt(handle, offset, data, size / 2));
            return SystemErrorFromCode(fault);
        }
        return Watch(handle, m_real.WriteAt(handle, offset, data, size));
    }
    SystemError SetLength(Handle handle, std::uint64_t length) override
    {
        return Watch(handle, m_real.SetLength(handle, length));
    }
    // Only the temporary file's sync can be made to fail. Syncing in place is passed on and not
    // watched, as it changes no bytes of the file.
    SystemError Sync(Handle handle) override
    {
        if (handle == m_temp && tempSyncError)
            return SystemErrorFromCode(tempSyncError);
        return m_real.Sync(handle);
    }
    SystemError Close(Handle handle) override
    {
        // Watch() must compare the handle before m_temp is forgotten, or closing the temporary
        // file would count as an in-place step. Forgetting it afterwards matters too, since the
        // system may give the same number to the next file opened.
        const SystemError error = Watch(handle, m_real.Close(handle));
        if (handle == m_temp)
            m_temp = -1;
        return error;
    }
    // The callback runs before the delay, so whoever waits for it can act while the rename is
    // still to come. Both happen on each call, also on one that then fails.
    SystemError Replace(const wxString& source, const wxString& target) override
    {
        if (onReplace)
            onReplace();
        std::this_thread::sleep_for(replaceDelay);
        if (replaceError && replaceCalls++ < replaceFailures)
            return SystemErrorFromCode(replaceError);
        return m_real.Replace(source, target);
    }
    void Remove(const wxString& path) override { m_real.Remove(path); }
    // Left to the system's own judgement, as is IsBusy(), so an injected code sends the writer
    // down the same path as a real one.
    bool RefusesNewFiles(const SystemError& error) const override
    {
        return m_real.RefusesNewFiles(error);
    }
    bool IsBusy(const SystemError& error) const override { return m_real.IsBusy(error); }

private:
    // Steps on the temporary file pass through unrecorded, because they must not show in the
    // export file.
    SystemError Watch(Handle handle, SystemError error)
    {
        return handle == m_temp ? error : Watch(error);
    }
    // Hands its argument back unchanged, so a call can be wrapped in it. The wrapped operation has
    // run by then, and the file is read by its path, as another program would see it.
    SystemError Watch(SystemError error)
    {
        if (!watched.empty()) {
            inPlaceStates.push_back(ReadBytes(watched));
            const wxULongLong size = wxFileName::GetSize(watched);
            // A size that cannot be read is left out instead of being taken for a very large or
            // small one.
            if (size != wxInvalidSize)
                smallestWatched = std::min<std::uint64_t>(smallestWatched, size.GetValue());
        }
        return error;
    }

    // The faults sit on top of real file operations, so the tests can check what is actually on
    // the disk.
    ExportFileOps& m_real = SystemExportFileOps();
    Handle m_temp = -1;
    bool m_faultDone = false;
};

// An old file with a few more bytes than the new one, so a cut is visible.
std::string OldBytes()
{
    return ExportFileBytes(SampleObservation("Old station name, longer")) + "extra=1\r\n";
}

// Each test starts with a fresh folder that already holds a whole old export file, so "left as it
// was" can be checked against OldBytes().
class ExportWriterFaultsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteBytes(m_target, OldBytes())); }

    ScratchFolder m_folder;
    // Built from m_folder, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    const wxString m_target = m_folder.File("weather.ini");
    FaultyOps m_ops;
};

} // namespace

TEST_F(ExportWriterFaultsTest, TemporaryFileThatCannotBeWrittenLeavesTheFileAsItWas)
{
    const struct {
        const char* what;
        // A pointer to the member to set, which lets one loop arm a different fault in each row.
        int FaultyOps::*fault;
        int error;
    } cases[] = {
        { "disk full", &FaultyOps::tempWriteError, kNoSpace },
        { "I/O error on write", &FaultyOps::tempWriteError, kIoError },
        { "I/O error on sync", &FaultyOps::tempSyncError, kIoError },
        { "disk full on sync", &FaultyOps::tempSyncError, kNoSpace },
    };
    for (const auto& c : cases) {
        // New for each case, so that a fault armed for one row is not still active in the next.
        FaultyOps ops;
        ops.*c.fault = c.error;
        const ExportOutcome outcome = WriteExportFileWith(ops, SampleObservation(), true, m_target);
        EXPECT_EQ(ExportResult::Failed, outcome.result) << c.what;
        EXPECT_EQ(SystemErrorFromCode(c.error).text, outcome.error) << c.what;
        EXPECT_FALSE(outcome.error.empty()) << c.what;
        EXPECT_EQ(m_target, outcome.path) << c.what;
        EXPECT_EQ(OldBytes(), ReadBytes(m_target)) << c.what;
        // A full disk or an I/O error must not lead to writing in place, which would put the only
        // good copy at risk.
        EXPECT_EQ(0, ops.openedInPlace) << c.what;
        EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names()) << c.what;
    }
}

TEST_F(ExportWriterFaultsTest, FolderThatRefusesNewFilesIsWrittenInPlaceAndSaysSo)
{
    // These codes mean that the folder takes no new file, though the file in it may still be
    // writable. Only then is writing in place the way out.
    const int refusals[] = {
        kReadOnlyFileSystem,
        kPermissionDenied,
#ifndef __WINDOWS__
        EPERM,
#endif
    };
    const Observation shorter = SampleObservation("A");
    const Observation longer = SampleObservation("A much longer station name than the old one had");
    for (const int refusal : refusals) {
        for (const Observation* obs : { &shorter, &longer }) {
            ASSERT_TRUE(WriteBytes(m_target, OldBytes()));
            m_ops.openTempError = refusal;
            m_ops.watched = m_target;
            // The same m_ops serves all rounds, so the minimum of the round before has to be
            // forgotten.
            m_ops.smallestWatched = UINT64_MAX;
            const ExportOutcome outcome = WriteExportFileWith(m_ops, *obs, true, m_target);
            EXPECT_EQ(ExportResult::WrittenInPlace, outcome.result) << refusal;
            // The export succeeded, yet the error text is filled: it tells why the file had to be
            // written in place.
            EXPECT_EQ(SystemErrorFromCode(refusal).text, outcome.error) << refusal;
            EXPECT_EQ(ExportFileBytes(*obs), ReadBytes(m_target)) << refusal;
            // Never emptied, never shorter than the old text while it was written.
            EXPECT_GE(m_ops.smallestWatched,
                std::min<std::uint64_t>(OldBytes().size(), ExportFileBytes(*obs).size()))
                << refusal;
            // Shows that the file was watched at all. Without a measurement the size check above
            // would pass on the starting value.
            EXPECT_NE(UINT64_MAX, m_ops.smallestWatched) << refusal;
            EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names()) << refusal;
        }
    }
}

// The first in-place write stops halfway and the later ones work, so the old text can be put back.
// The outcome names the error that broke the write, not the refusal that led to writing in place.
TEST_F(ExportWriterFaultsTest, InPlaceWriteThatBreaksOffPutsTheOldTextBack)
{
    m_ops.openTempError = kReadOnlyFileSystem;
    m_ops.inPlaceWriteError = kNoSpace;
    m_ops.watched = m_target;
    const Observation longer = SampleObservation("A much longer station name than the old one had");
    const ExportOutcome outcome = WriteExportFileWith(m_ops, longer, true, m_target);
    EXPECT_EQ(ExportResult::Failed, outcome.result);
    EXPECT_EQ(SystemErrorFromCode(kNoSpace).text, outcome.error);
    EXPECT_EQ(OldBytes(), ReadBytes(m_target));
    EXPECT_GE(m_ops.smallestWatched, OldBytes().size());
}

// With no file there is nothing to write over, so the refusal itself is the result and the folder
// stays empty.
TEST_F(ExportWriterFaultsTest, FolderThatRefusesNewFilesCreatesNothing)
{
    wxRemoveFile(m_target);
    m_ops.openTempError = kPermissionDenied;
    const ExportOutcome outcome = WriteExportFileWith(m_ops, SampleObservation(), true, m_target);
    EXPECT_EQ(ExportResult::Failed, outcome.result);
    EXPECT_EQ(SystemErrorFromCode(kPermissionDenied).text, outcome.error);
    EXPECT_TRUE(m_folder.Names().empty());
}

TEST_F(ExportWriterFaultsTest, ReaderPollingAnInPlaceWriteNeverSeesItEmptyOrShort)
{
    const std::string contents[] = { ExportFileBytes(SampleObservation("A")),
        ExportFileBytes(SampleObservation("A much longer station name than the other")) };
    // A whole file is at least as long as the shorter text, whichever of the two is being written,
    // so anything below this was cut.
    const std::size_t shortest = std::min(contents[0].size(), contents[1].size());
    ASSERT_TRUE(WriteBytes(m_target, contents[0]));
    m_ops.openTempError = kReadOnlyFileSystem;

    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    // Filled by the reader thread alone and looked at only after join(), so it needs no lock. Five
    // samples at most are kept.
    std::vector<std::string> bad;
    std::thread reader([&] {
        while (!done) {
            const std::string seen = ReadBytes(m_target);
            // The first 11 bytes are the section line: nine characters and CR LF.
            if ((seen.size() < shortest || seen.compare(0, 11, "[weather]\r\n") != 0)
                && bad.size() < 5)
                bad.push_back(seen);
            ++reads;
        }
    });
    int inPlace = 0;
    // Even rounds write the long text and odd ones the short, so the file grows and shrinks in
    // turn. Round 999 is odd, which is why contents[0] must be there at the end.
    for (int i = 0; i < 1000; ++i) {
        const ExportOutcome outcome = WriteExportFileWith(m_ops,
            i % 2 ? SampleObservation("A")
                  : SampleObservation("A much longer station name than the other"),
            true, m_target);
        if (outcome.result == ExportResult::WrittenInPlace)
            ++inPlace;
    }
    done = true;
    reader.join();

    EXPECT_EQ(1000, inPlace);
    // Guards against a pass in which the reader never got to run.
    EXPECT_GT(reads.load(), 0);
    EXPECT_TRUE(bad.empty()) << bad.size() << " short reads, first: [" << bad.front() << "]";
    EXPECT_EQ(contents[0], ReadBytes(m_target));
}

TEST_F(ExportWriterFaultsTest, ReaderThatKeepsTheFileBusyIsWaitedFor)
{
    m_ops.replaceError = kBusy;
    m_ops.replaceFailures = 3;
    const ExportOutcome outcome = WriteExportFileWith(m_ops, SampleObservation(), true, m_target);
    EXPECT_EQ(ExportResult::Written, outcome.result);
    // Calls one to three find the counter at 0, 1 and 2, below the limit of 3, and fail. The
    // fourth finds 3 and reaches the real replace.
    EXPECT_EQ(4, m_ops.replaceCalls);
    EXPECT_EQ(ExportFileBytes(SampleObservation()), ReadBytes(m_target));
}

// Here replaceFailures keeps its default, so the writer has to give up. It reports Busy, not
// Failed, and removes its temporary file.
TEST_F(ExportWriterFaultsTest, ReaderThatKeepsTheFileBusyLeavesItWholeAndNeverInPlace)
{
    m_ops.replaceError = kBusy;
    const ExportOutcome outcome = WriteExportFileWith(m_ops, SampleObservation(), true, m_target);
    EXPECT_EQ(ExportResult::Busy, outcome.result);
    EXPECT_EQ(SystemErrorFromCode(kBusy).text, outcome.error);
    EXPECT_GT(m_ops.replaceCalls, 3); // retried with backoff
    EXPECT_EQ(OldBytes(), ReadBytes(m_target));
    EXPECT_EQ(0, m_ops.openedInPlace);
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}

#ifndef __WINDOWS__
// A real full disk, as far as the process goes: a file size limit makes every
// write past it fail. Needs no seam, so it shows the fault in any writer.
TEST_F(ExportWriterFaultsTest, FileSizeLimitLeavesTheFileAsItWas)
{
    struct rlimit previous;
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &previous));
    // By default this signal ends the process. Ignored, it lets the write return EFBIG instead.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = previous;
    // Less than the export text needs. Only the soft limit is lowered, so the process may raise it
    // again afterwards.
    tiny.rlim_cur = 64;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &tiny));
    const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, m_target);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // Only after the limit is back, as a write past it would otherwise end the process. Both are
    // restored before the checks, whose output could hit the limit too.
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(ExportResult::Failed, outcome.result);
    EXPECT_EQ(SystemErrorFromCode(EFBIG).text, outcome.error);
    EXPECT_EQ(OldBytes(), ReadBytes(m_target));
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}
#endif

// The text less the blank lines that pad it.
std::string WithoutPadding(std::string text)
{
    // Takes the last line's own CR LF as well, so both sides of a comparison have to go through
    // it.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// After every step of an in-place write (and so after a kill at any point)
// the file is a whole file: the old text, or the new one padded with blank
// lines, never lines of both.
TEST_F(ExportWriterFaultsTest, InPlaceWriteIsAlwaysTheOldOrTheNewFile)
{
    // The same station name as in OldBytes(), so the gap is the nine bytes of "extra=1" with its
    // CR LF, and one digit of humidity.
    Observation evenShorter = SampleObservation("Old station name, longer");
    evenShorter.humidity = "8"; // ten bytes shorter than the old text
    const struct {
        const char* name;
        Observation obs;
    } cases[] = {
        { "shorter-by-odd-bytes", SampleObservation("A") },
        { "shorter-by-even-bytes", evenShorter },
        { "longer", SampleObservation("A much longer station name than the old one had, by far") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBytes(m_target, OldBytes()));
        FaultyOps ops;
        ops.openTempError = kReadOnlyFileSystem;
        ops.watched = m_target;
        const ExportOutcome outcome = WriteExportFileWith(ops, c.obs, true, m_target);
        ASSERT_EQ(ExportResult::WrittenInPlace, outcome.result);
        const std::string now = ExportFileBytes(c.obs);
        EXPECT_EQ(now, ReadBytes(m_target));
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(ops.inPlaceStates.empty());
        for (const std::string& state : ops.inPlaceStates) {
            EXPECT_TRUE(state == OldBytes() || WithoutPadding(state) == WithoutPadding(now))
                << "[" << state << "]";
            EXPECT_GE(state.size(), std::min(OldBytes().size(), now.size()));
        }
    }
}

#ifndef __WINDOWS__
// Two writers of one file: the second starts while the first renames its
// temporary file slowly. The second must not empty that file before it
// takes the export file's place.
TEST_F(ExportWriterFaultsTest, SecondWriterNeverEmptiesTheFirstOnesFileBeforeItsRename)
{
    const Observation first = SampleObservation("First writer");
    const Observation second = SampleObservation("Second writer");
    FaultyOps slowRename;
    slowRename.replaceDelay = std::chrono::milliseconds(300);
    std::promise<void> renaming;
    // A promise can be set only once, so this relies on the first writer calling Replace() a
    // single time.
    slowRename.onReplace = [&] { renaming.set_value(); };
    // The async policy is needed: a deferred task would not start before get(), and the wait below
    // would never end.
    std::future<ExportOutcome> firstDone = std::async(
        std::launch::async, [&] { return WriteExportFileWith(slowRename, first, true, m_target); });
    renaming.get_future().wait();

    // The second writer pauses once its temporary file is open and emptied.
    class PausingOps : public FaultyOps {
    public:
        SystemError OpenTemp(const wxString& path, const wxString& from, Handle& handle) override
        {
            // Goes through the base class so that m_temp is noted as usual.
            const SystemError error = FaultyOps::OpenTemp(path, from, handle);
            if (!error)
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
            return error;
        }
    } pausing;
    std::future<ExportOutcome> secondDone = std::async(
        std::launch::async, [&] { return WriteExportFileWith(pausing, second, true, m_target); });

    EXPECT_EQ(ExportResult::Written, firstDone.get().result);
    // Read while the second writer should still be in its 600 ms pause, so the first text must be
    // in place and complete.
    EXPECT_EQ(ExportFileBytes(first), ReadBytes(m_target)); // whole, not empty
    EXPECT_EQ(ExportResult::Written, secondDone.get().result);
    EXPECT_EQ(ExportFileBytes(second), ReadBytes(m_target));
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}
#endif
