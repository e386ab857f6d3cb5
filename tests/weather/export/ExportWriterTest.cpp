/*
 * Runs the export writer on real files in a scratch folder and compares what is on the disk with
 * literal texts, byte for byte. The first tests settle the text itself: its lines, its encoding
 * and the characters it may not contain. The others settle how it reaches the target, by way of
 * one temporary file beside it that then takes the target's place, or in place where the folder
 * takes no new file. Reader threads, killed child processes, held locks and links provide the
 * disturbance. Many tests end by listing the folder, so that a temporary file left behind shows up
 * as an extra name.
 */
#include "weather/export/ExportWriter.h"
#include "weather/export/ExportFileOps.h"

#include "support/ScratchFolder.h"
#include "support/UnderWine.h"
#include "support/SampleData.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#else
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace {

// Written out by hand instead of being built with ExportFileBytes(), so that a change in the
// format fails a test. Letters outside ASCII are given as their UTF-8 bytes, and each line ends in
// CR LF.
const std::string SampleBytes = "[weather]\r\n"
                                "location=Logro\xC3\xB1o\r\n"
                                "degreeType=C\r\n"
                                "windSpeedUnits=km/h\r\n"
                                "temperatureDecimals=12,5\r\n"
                                "temperature=13\r\n"
                                "humidity=85\r\n"
                                "wind=10,8\r\n"
                                "windDirection=Nord\xC3\xA9s\r\n"
                                "observationTime=15/01/2024 12:00\r\n"
                                "observationPoint=Logro\xC3\xB1o\r\n";

// What an empty Observation gives. The keys and the units are still there, and a missing value is
// N/A, except for temperature, which is left blank.
const std::string NoDataBytes = "[weather]\r\n"
                                "location=N/A\r\n"
                                "degreeType=C\r\n"
                                "windSpeedUnits=km/h\r\n"
                                "temperatureDecimals=N/A\r\n"
                                "temperature=\r\n"
                                "humidity=N/A\r\n"
                                "wind=N/A\r\n"
                                "windDirection=N/A\r\n"
                                "observationTime=N/A\r\n"
                                "observationPoint=N/A\r\n";

// One read as a playout program does it; false when the file could not be
// opened at all, as Windows refuses for a moment while a file is replaced.
bool ReadIfOpened(const wxString& path, std::string& bytes)
{
    // Binary mode keeps CR LF as it is; text mode on Windows would turn it into a bare line feed.
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in)
        return false;
    // Replaces all of the old content, so a caller can use the same string for read after read.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// No export file exists at the start of a test, so one that needs old content has to write it
// first.
class ExportWriterTest : public ::testing::Test {
protected:
    ScratchFolder m_folder;
    // Depends on m_folder being initialised first, and so on the order of these two members.
    const wxString m_target = m_folder.File("weather.ini");
};

} // namespace

TEST_F(ExportWriterTest, ElevenLinesByteForByte)
{
    EXPECT_EQ(SampleBytes, ExportFileBytes(SampleObservation()));
    EXPECT_EQ(NoDataBytes, ExportFileBytes(Observation()));

    const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, m_target);
    EXPECT_EQ(ExportResult::Written, outcome.result);
    EXPECT_EQ(m_target, outcome.path);
    // A normal replace leaves the error empty, unlike a write in place, which succeeds and still
    // gives a reason.
    EXPECT_TRUE(outcome.error.empty());
    EXPECT_EQ(SampleBytes, ReadBytes(m_target));

    // reason is left unset on purpose: its line must appear all the same, with nothing after the
    // equals sign.
    ExportStatusLines extra;
    extra.status = "ok";
    extra.lastSuccess = "2024-01-15T12:03:00";
    extra.observationHour = "15/01/2024 12:00";
    extra.observationAge = "42";
    extra.source = "station";
    // The status lines come after the eleven usual ones, which stay unchanged, so a reader that
    // knows only those finds them where they were.
    EXPECT_EQ(SampleBytes
            + "status=ok\r\n"
              "lastSuccess=2024-01-15T12:03:00\r\n"
              "observationHour=15/01/2024 12:00\r\n"
              "reason=\r\n"
              "observationAge=42\r\n"
              "source=station\r\n",
        ExportFileBytes(SampleObservation(), &extra));
    ASSERT_EQ(
        ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target, &extra).result);
    EXPECT_EQ(ExportFileBytes(SampleObservation(), &extra), ReadBytes(m_target));
}

// export/encoding: "León" reaches an ANSI reader as one byte per letter
// with windows-1252; utf-8, the default, is the bytes as always; a name
// that is none leaves the file as it was and says why.
TEST_F(ExportWriterTest, EncodingAsTheOutputsHaveIt)
{
    // The expected text is derived from SampleBytes by turning each two-byte letter into one byte.
    // Two n-tildes and one e-acute are replaced, so the result is three bytes shorter.
    std::string ansi = SampleBytes;
    for (const auto& [utf8, byte] : { std::pair<std::string, std::string> { "\xC3\xB1", "\xF1" },
             std::pair<std::string, std::string> { "\xC3\xA9", "\xE9" } }) {
        // The search goes on from the place just replaced. It cannot find the same spot again, as
        // the single byte put there does not begin the pair looked for.
        for (size_t at = ansi.find(utf8); at != std::string::npos; at = ansi.find(utf8, at))
            ansi.replace(at, utf8.size(), byte);
    }
    const struct {
        const char* encoding;
        ExportResult result;
        std::string bytes;
    } cases[] = {
        { "utf-8", ExportResult::Written, SampleBytes },
        { "utf-8-bom", ExportResult::Written, "\xEF\xBB\xBF" + SampleBytes },
        { "windows-1252", ExportResult::Written, ansi },
        { "latin-9", ExportResult::Failed, "old\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        // Renewed for each case, so that the encoding that is refused can be seen to leave the old
        // bytes alone.
        ASSERT_TRUE(WriteBytes(m_target, "old\r\n"));
        const ExportOutcome outcome
            = WriteExportFile(SampleObservation(), true, m_target, nullptr, c.encoding);
        EXPECT_EQ(c.result, outcome.result);
        EXPECT_EQ(c.bytes, ReadBytes(m_target));
        if (c.result == ExportResult::Failed) {
            EXPECT_TRUE(outcome.error.Contains("latin-9")) << outcome.error;
        }
    }
    // Makes sure the replacement loop above really changed something; otherwise the windows-1252
    // case could be comparing with UTF-8.
    EXPECT_NE(std::string::npos, ansi.find("location=Logro\xF1o\r\n")); // the case is what it says
}

TEST_F(ExportWriterTest, CharactersThatBreakALineAreWrittenAsSpaces)
{
    const struct {
        const char* what;
        // Some literals are split because a hex escape takes in all hex digits that follow:
        // "\x01c" would be one character, not two. The NUL is added as a wxUniChar, since a plain
        // literal would end there.
        wxString value;
        // One space for each character replaced, so CR LF gives two. The last row holds the
        // limits: U+00A0 comes right after the C1 controls and U+202F shortly after the two
        // separators, and both must stay.
        std::string written;
    } cases[] = {
        { "CR LF", "a\r\nb", "a  b" },
        { "NUL", wxString("a") + wxUniChar(0) + "b", "a b" },
        { "tab and other C0",
            "a\tb\x01"
            "c\x1f",
            "a b c " },
        { "DEL", "a\x7f", "a " },
        { "C1 controls",
            wxString::FromUTF8("a\xC2\x80"
                               "b\xC2\x85"
                               "c\xC2\x9F"),
            "a b c " },
        { "line separator",
            wxString::FromUTF8("a\xE2\x80\xA8"
                               "b"),
            "a b" },
        { "paragraph separator",
            wxString::FromUTF8("a\xE2\x80\xA9"
                               "b"),
            "a b" },
        { "letters around them stay", wxString::FromUTF8("\xC2\xA0Nord\xC3\xA9s\xE2\x80\xAF"),
            "\xC2\xA0Nord\xC3\xA9s\xE2\x80\xAF" },
    };
    // The same value goes into an ordinary line and into a status line, as both kinds must be
    // cleared of control characters.
    for (const auto& c : cases) {
        Observation obs;
        obs.windDirection = c.value;
        ExportStatusLines extra;
        extra.reason = c.value;
        const std::string bytes = ExportFileBytes(obs, &extra);
        // The search takes in the start of the next key, so an extra line break after the value
        // would not go unnoticed.
        EXPECT_NE(std::string::npos,
            bytes.find("\r\nwindDirection=" + c.written + "\r\nobservationTime="))
            << c.what;
        EXPECT_NE(std::string::npos, bytes.find("\r\nreason=" + c.written + "\r\n")) << c.what;
        // Eleven lines and six status lines, whatever the value holds.
        EXPECT_EQ(17, std::count(bytes.begin(), bytes.end(), '\n')) << c.what;
    }
}

TEST_F(ExportWriterTest, LineBreakInAValueCannotAddAKey)
{
    Observation obs;
    // Written unchanged, this would end the location line and start a second temperature line.
    obs.location = "Madrid\r\ntemperature=99";
    const std::string bytes = ExportFileBytes(obs);
    EXPECT_NE(std::string::npos, bytes.find("location=Madrid  temperature=99\r\n"));
    // The observation has no temperature, so its own line ends after the equals sign. Finding 99
    // at the start of that line could only come from the location.
    EXPECT_EQ(std::string::npos, bytes.find("\r\ntemperature=99"));
}

// Switched off, the writer must neither create a file nor change one that is there, and it must
// not leave a temporary file either.
TEST_F(ExportWriterTest, DisabledExportTouchesNothing)
{
    EXPECT_EQ(ExportResult::Disabled, WriteExportFile(SampleObservation(), false, m_target).result);
    EXPECT_FALSE(wxFileExists(m_target));

    ASSERT_TRUE(WriteBytes(m_target, "old content"));
    EXPECT_EQ(ExportResult::Disabled, WriteExportFile(SampleObservation(), false, m_target).result);
    EXPECT_EQ("old content", ReadBytes(m_target));
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}

TEST_F(ExportWriterTest, LongerOldFileIsReplacedWhole)
{
    // Over 4000 bytes longer than the new text, so any tail of the old file that survived would
    // break the comparison below.
    ASSERT_TRUE(WriteBytes(m_target, SampleBytes + std::string(4000, 'x') + "\r\nstale=1\r\n"));
    EXPECT_EQ(ExportResult::Written, WriteExportFile(Observation(), true, m_target).result);
    EXPECT_EQ(NoDataBytes, ReadBytes(m_target));
}

TEST_F(ExportWriterTest, RelativePathIsInTheWorkingFolder)
{
    WorkingFolderChange change(m_folder.Path());
    const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, "weather.ini");
    EXPECT_EQ(ExportResult::Written, outcome.result);
    EXPECT_TRUE(wxFileName(outcome.path).IsAbsolute()) << outcome.path;
    // Compared as files and not as text, since the same folder can be spelt in more than one way.
    EXPECT_TRUE(wxFileName(outcome.path).SameAs(wxFileName(m_target))) << outcome.path;
    EXPECT_EQ(SampleBytes, ReadBytes(m_target));
}

TEST_F(ExportWriterTest, UnwritablePathFailsAndLeavesNothing)
{
    const wxString missingFolder = m_folder.File("missing");
    const wxString inMissingFolder = wxFileName(missingFolder, "weather.ini").GetFullPath();
    // Serves as the target of the second case, and is the one entry the folder may hold after each
    // failure.
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.File("a folder")));
    const struct {
        const char* what;
        wxString path;
    } cases[] = {
        { "missing folder", inMissingFolder },
        { "path names a folder", m_folder.File("a folder") },
        { "empty path", "" },
    };
    for (const auto& c : cases) {
        const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, c.path);
        EXPECT_EQ(ExportResult::Failed, outcome.result) << c.what;
        EXPECT_FALSE(outcome.error.empty()) << c.what;
        EXPECT_EQ(std::vector<wxString> { "a folder" }, m_folder.Names()) << c.what;
    }
    // The writer reports the missing folder and does not create it.
    EXPECT_FALSE(wxFileName::DirExists(missingFolder));
}

TEST_F(ExportWriterTest, NoTemporaryFilesLeftBehind)
{
    // Repeated, because a temporary file with a new name for each write would pile up here.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(
            ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}

#ifndef __WINDOWS__
TEST_F(ExportWriterTest, ReplacedFileKeepsItsPermissions)
{
    ASSERT_TRUE(WriteBytes(m_target, "old"));
    // An unusual mode on purpose. A new file would get 0644 under the common umask, so 0604 can
    // only come from the old file.
    ASSERT_EQ(0, ::chmod(m_target.fn_str(), 0604));
    ASSERT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);
    struct stat info;
    ASSERT_EQ(0, ::stat(m_target.fn_str(), &info));
    // The mask drops the file type and keeps the permission bits with set-id and sticky.
    EXPECT_EQ(0604u, info.st_mode & 07777u);
}

// Replacing the link itself would leave a plain file at the export path and the old text in the
// file behind it. So the link has to be resolved first and its target replaced.
TEST_F(ExportWriterTest, SymbolicLinkStaysAndItsFileIsWritten)
{
    const wxString real = m_folder.File("real.ini");
    ASSERT_TRUE(WriteBytes(real, "old"));
    ASSERT_EQ(0, ::symlink(real.fn_str(), m_target.fn_str()));
    ASSERT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);
    // The no-follow flag makes this look at the link and not at the file it leads to.
    EXPECT_TRUE(wxFileName::Exists(m_target, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_EQ(SampleBytes, ReadBytes(real));
}
#endif

TEST_F(ExportWriterTest, ReaderNeverSeesAPartialFile)
{
    // Wine refuses the reader's opens during the replace for so long that
    // this runs for minutes; calyra_busy_reader_bench measures that case.
    if (RunningUnderWine())
        GTEST_SKIP() << "minutes under Wine; see calyra_busy_reader_bench";
    Observation other;
    other.location = "Madrid, Retiro";
    other.temperatureDecimals = "-3,2";
    other.temperature = "-3";
    // The only two texts the file ever holds in this test, so a reader that sees anything else has
    // caught it half written.
    const std::string contents[] = { ExportFileBytes(SampleObservation()), ExportFileBytes(other) };
    ASSERT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);

    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    std::vector<std::string> bad;
    std::thread reader([&] {
        std::string seen;
        while (!done) {
            // A refused open is no read: it is neither counted nor judged, and the reader tries
            // again.
            if (!ReadIfOpened(m_target, seen))
                continue;
            if (seen != contents[0] && seen != contents[1] && bad.size() < 5)
                bad.push_back(seen);
            ++reads;
        }
    });
    int written = 0;
    for (int i = 0; i < 1000; ++i) {
        if (WriteExportFile(i % 2 ? other : SampleObservation(), true, m_target).result
            == ExportResult::Written)
            ++written;
    }
    done = true;
    reader.join();

    // The reader must not cost a single write, so each replace it got in the way of has to be
    // retried until it works.
    EXPECT_EQ(1000, written);
    EXPECT_GT(reads.load(), 0);
    EXPECT_TRUE(bad.empty()) << bad.size() << " partial reads, first: [" << bad.front() << "]";
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}

TEST_F(ExportWriterTest, TemporaryFileLeftByAKilledRunIsReusedAndOthersStay)
{
    const wxString temp = ExportTempPath(m_target);
    // The name is fixed for each target: a dot, the file's name and the suffix, in the same
    // folder. That is how a later run finds what a killed one left.
    EXPECT_EQ(m_folder.File(".weather.ini.calyra-tmp"), temp);
    ASSERT_TRUE(WriteBytes(temp, SampleBytes.substr(0, 40))); // cut short by a kill
    // Names that resemble the temporary file's but belong to something else. A writer that tidied
    // up by pattern would remove some of them.
    const std::vector<wxString> others = { ".other.ini.calyra-tmp", ".weather.ini.calyra-tmp.keep",
        "weather.ini.1234-0.tmp", "weather.ini.calyra-tmp" };
    for (const wxString& name : others)
        ASSERT_TRUE(WriteBytes(m_folder.File(name), "not ours"));

    ASSERT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);

    EXPECT_EQ(SampleBytes, ReadBytes(m_target));
    std::vector<wxString> expected = others;
    expected.push_back("weather.ini");
    // The comparison with Names() depends on the order, and the new entry was added at the end.
    // The temporary name is missing from the list, so it must be gone from the folder.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, m_folder.Names());
    for (const wxString& name : others)
        EXPECT_EQ("not ours", ReadBytes(m_folder.File(name))) << name;
}

#ifndef __WINDOWS__
TEST_F(ExportWriterTest, KillsDuringWritesLeaveOneWholeFileAndNoTemporaries)
{
    const std::string contents[] = { SampleBytes, NoDataBytes };
    ASSERT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);
    // A fixed seed gives the same series of delays, 500 to 3499 microseconds, in each run. The
    // moment a kill hits still varies with the system.
    std::mt19937 random(12345);
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes the two texts in turn without end; only the kill stops it, so it
            // never returns into the test framework.
            for (int i = 0;; ++i)
                WriteExportFile(i % 2 ? Observation() : SampleObservation(), true, m_target);
        }
        ::usleep(500 + random() % 3000);
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child has been collected nothing writes any more, so the read below sees its
        // final state.
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        const std::string seen = ReadBytes(m_target);
        ASSERT_TRUE(seen == contents[0] || seen == contents[1])
            << "after kill " << kill << ": [" << seen << "]";
    }
    // A kill may leave the temporary file behind. One ordinary write takes it over and renames it,
    // and only after that must the folder hold the export file alone.
    ASSERT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);
    EXPECT_EQ(SampleBytes, ReadBytes(m_target));
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}

// Two copies of the program writing the same file take turns on the one
// temporary file; one holding it makes the other wait, then report busy.
TEST_F(ExportWriterTest, AnotherWriterHoldingTheTemporaryFileMakesItBusy)
{
    ASSERT_TRUE(WriteBytes(m_target, "old"));
    const wxString temp = ExportTempPath(m_target);
    const int held = ::open(temp.fn_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    // flock() ties the lock to this opening of the file, so the writer's own open conflicts with
    // it even though both are in one process.
    ASSERT_EQ(0, ::flock(held, LOCK_EX));
    ASSERT_EQ(2, ::write(held, "in", 2));

    const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, m_target);
    EXPECT_EQ(ExportResult::Busy, outcome.result);
    EXPECT_EQ(wxString(std::strerror(EWOULDBLOCK)), outcome.error);
    EXPECT_EQ("old", ReadBytes(m_target));
    // The writer may empty the temporary file only once it has the lock. Emptying it on opening
    // would destroy the text the other one is about to rename.
    EXPECT_EQ("in", ReadBytes(temp)) << "the other writer's file was touched";
    ::close(held);

    // Closing the handle above freed the lock, and the leftover file with "in" does not stand in
    // the way.
    EXPECT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);
    EXPECT_EQ(SampleBytes, ReadBytes(m_target));
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}

TEST_F(ExportWriterTest, DanglingLinkStaysALinkAndItsTargetIsCreated)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.File("data")));
    const struct {
        const char* what;
        std::string linkText;
        wxString created;
    } cases[] = {
        { "absolute", std::string((m_folder.Path() + "/data/absolute.ini").fn_str()),
            m_folder.Path() + "/data/absolute.ini" },
        { "relative", "data/relative.ini", m_folder.Path() + "/data/relative.ini" },
        { "through another link", "second-link", m_folder.Path() + "/data/second.ini" },
    };
    // Relative link text counts from the folder the link is in, not from the working folder. In
    // the third case weather.ini leads here and from here to data/second.ini.
    ASSERT_EQ(0, ::symlink("data/second.ini", m_folder.File("second-link").fn_str()));
    for (const auto& c : cases) {
        // Removes the link of the round before, not the file it led to.
        wxRemoveFile(m_target);
        ASSERT_EQ(0, ::symlink(c.linkText.c_str(), m_target.fn_str())) << c.what;
        const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, m_target);
        EXPECT_EQ(ExportResult::Written, outcome.result) << c.what << ": " << outcome.error;
        // The outcome names the path that was asked for, not the one the link resolves to.
        EXPECT_EQ(m_target, outcome.path) << c.what;
        EXPECT_EQ(SampleBytes, ReadBytes(c.created)) << c.what;
        // readlink() adds no terminating zero. The zeroed buffer, of which one byte is held back,
        // provides it.
        char text[512] = {};
        EXPECT_EQ(static_cast<ssize_t>(c.linkText.size()),
            ::readlink(m_target.fn_str(), text, sizeof text - 1))
            << c.what << ": the link was replaced";
        EXPECT_EQ(c.linkText, text) << c.what;
    }
    EXPECT_EQ((std::vector<wxString> { "data", "second-link", "weather.ini" }), m_folder.Names());
}

TEST_F(ExportWriterTest, LoopingLinkIsRefusedWithTheSystemsReason)
{
    const wxString other = m_folder.File("other.ini");
    const struct {
        const char* what;
        const char* linkText;
    } cases[] = {
        { "itself", "weather.ini" },
        { "two links", "other.ini" },
    };
    // Makes the second loop: weather.ini leads to other.ini, which leads back. In the first case
    // weather.ini names itself and this link plays no part.
    ASSERT_EQ(0, ::symlink("weather.ini", other.fn_str()));
    for (const auto& c : cases) {
        wxRemoveFile(m_target);
        ASSERT_EQ(0, ::symlink(c.linkText, m_target.fn_str())) << c.what;
        const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, m_target);
        EXPECT_EQ(ExportResult::Failed, outcome.result) << c.what;
        EXPECT_EQ(wxString(std::strerror(ELOOP)), outcome.error) << c.what;
        EXPECT_EQ((std::vector<wxString> { "other.ini", "weather.ini" }), m_folder.Names())
            << c.what;
        // The refusal must not end in replacing the link with a plain file.
        EXPECT_TRUE(wxFileName::Exists(m_target, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW))
            << c.what;
    }
}
#endif

#ifdef __linux__
namespace {

// Makes a folder refuse new files even to root, for as long as it lives.
class ImmutableFolder {
public:
    // Any step that fails, be it the open, reading the flags or setting them, leaves m_set false.
    // The caller has to ask IsSet() before relying on the folder.
    explicit ImmutableFolder(const wxString& path)
        : m_fd(::open(path.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // m_flags keeps the flags as they were, and the new bit goes into a copy, so the
        // destructor can put back exactly the former state.
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &m_flags) == 0) {
            int flags = m_flags | FS_IMMUTABLE_FL;
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // Has to run before the scratch folder is removed, since nothing in an immutable folder can be
    // deleted. As a local of the test it goes before the fixture's members do.
    ~ImmutableFolder()
    {
        if (m_set)
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would restore the flags and close the descriptor a second time.
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool IsSet() const { return m_set; }

private:
    int m_fd;
    int m_flags = 0;
    bool m_set = false;
};

} // namespace

// The same fault as the injected ones, for real where the file system and
// the process's rights allow it: a folder marked immutable.
TEST_F(ExportWriterTest, ReadOnlyFolderIsWrittenInPlaceAndNeverEmpty)
{
    Observation other;
    other.location = "A much longer station name than Logro\xC3\xB1o";
    const std::string contents[] = { ExportFileBytes(SampleObservation()), ExportFileBytes(other) };
    // The file must exist before the folder is marked, because none can be created afterwards. The
    // mark is on the folder alone, so the file itself can still be written.
    ASSERT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);
    ImmutableFolder immutable(m_folder.Path());
    if (!immutable.IsSet())
        GTEST_SKIP() << "this file system or process cannot mark a folder immutable";

    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    std::atomic<int> shortReads { 0 };
    const std::size_t shortest = std::min(contents[0].size(), contents[1].size());
    std::thread reader([&] {
        while (!done) {
            if (ReadBytes(m_target).size() < shortest)
                ++shortReads;
            ++reads;
        }
    });
    int inPlace = 0;
    // Round 0 writes the longer text and the odd rounds the sample, so round 59 leaves contents[0]
    // behind.
    for (int i = 0; i < 60; ++i) {
        const ExportOutcome outcome
            = WriteExportFile(i % 2 ? SampleObservation() : other, true, m_target);
        // Counts only writes that also tell why they were made in place.
        if (outcome.result == ExportResult::WrittenInPlace && !outcome.error.empty())
            ++inPlace;
    }
    done = true;
    reader.join();

    EXPECT_EQ(60, inPlace);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(0, shortReads.load()) << "empty or cut reads";
    EXPECT_EQ(contents[0], ReadBytes(m_target));
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}
#endif

#ifdef __WINDOWS__
// Playout software often opens the file without delete sharing: the replace
// then fails for as long as it holds it, and the file must stay whole.
TEST_F(ExportWriterTest, ReaderHoldingTheFileWithoutDeleteSharingMakesItBusy)
{
    ASSERT_TRUE(WriteBytes(m_target, NoDataBytes));
    // Allows others to read and write but not to delete, and replacing the file counts as deleting
    // it. The handle stays open for the whole call, so no retry can succeed.
    const HANDLE reader = ::CreateFileW(m_target.wc_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, m_target);
    ::CloseHandle(reader);

    EXPECT_EQ(ExportResult::Busy, outcome.result);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_EQ(NoDataBytes, ReadBytes(m_target));
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());

    // With the handle closed the same write goes through, so the failure left nothing that blocks
    // the next one.
    EXPECT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, m_target).result);
    EXPECT_EQ(SampleBytes, ReadBytes(m_target));
}
#endif

#ifndef __WINDOWS__
// A pipe, a socket or a device at the export path (or at the end of a link)
// is not the playout's file: it is refused with its own reason, left as it
// is, and never waited on.
TEST_F(ExportWriterTest, SpecialFileIsRefusedAndLeftAlone)
{
    const wxString fifo = m_folder.File("fifo.ini");
    // Opening a FIFO for writing normally waits until someone reads from it, and here nobody does.
    ASSERT_EQ(0, mkfifo(fifo.fn_str(), 0600));
    const wxString socketPath = m_folder.File("socket.ini");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The structure is zeroed and its last byte is left out of the copy, so the path stays
    // terminated even if it is cut.
    std::strncpy(address.sun_path, socketPath.fn_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(0, ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address));
    const wxString link = m_folder.File("link.ini");
    ASSERT_EQ(0, symlink(fifo.fn_str(), link.fn_str()));

    const struct {
        const char* name;
        wxString path;
        mode_t type;
    } cases[] = {
        { "fifo", fifo, S_IFIFO },
        { "socket", socketPath, S_IFSOCK },
        { "link-to-fifo", link, S_IFIFO },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Apart, so that a write that waits on the FIFO fails the test
        // instead of hanging it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A write that hangs is ended by SIGALRM after five seconds. The child then has not
            // exited by itself, which WIFEXITED() shows in the parent.
            alarm(5);
            const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, c.path);
            const bool refused = outcome.result == ExportResult::Failed
                && outcome.error.Contains("not a regular file");
            // _exit() leaves without flushing buffers or running exit handlers copied from the
            // parent, so no test output appears twice.
            _exit(refused ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the write waited on a special file";
        EXPECT_EQ(0, WEXITSTATUS(status)) << "not refused with its reason";
        struct stat info;
        // stat() follows links, so the third case expects the FIFO's type and not a link's.
        ASSERT_EQ(0, stat(c.path.fn_str(), &info));
        EXPECT_EQ(c.type, info.st_mode & S_IFMT);
    }
    ::close(listener);
    EXPECT_EQ((std::vector<wxString> { "fifo.ini", "link.ini", "socket.ini" }), m_folder.Names());
}
#endif

// The kernel's protected_symlinks rule, judged on owners and the folder's
// mode alone, so that it is tested without root.
TEST(MayFollowLink, InAStickyWorldWritableFolderOnlyTheCallersOrTheFoldersOwnLinks)
{
    // A link is refused only if the folder is both sticky and writable by others, and the link
    // belongs neither to the caller nor to the folder's owner. In the first row 1001 is neither
    // caller 0 nor owner 0, so even root does not follow it. In the last, 1001 matches neither
    // 1003 nor 1002. Each of the other rows breaks one of these conditions.
    const struct {
        const char* what;
        unsigned long linkOwner;
        unsigned long folderMode;
        unsigned long folderOwner;
        unsigned long caller;
        bool follows;
    } cases[] = {
        { "another user's link in /tmp", 1001, 01777, 0, 0, false },
        { "the caller's own link in /tmp", 1001, 01777, 0, 1001, true },
        { "the folder owner's link", 0, 01777, 0, 1001, true },
        { "a sticky folder others cannot write", 1001, 01755, 0, 0, true },
        { "a world-writable folder without the sticky bit", 1001, 0777, 0, 0, true },
        { "a private folder", 1001, 0700, 1002, 0, true },
        { "a sticky world-writable folder of a user", 1001, 01777, 1002, 1003, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.follows, MayFollowLink(c.linkOwner, c.folderMode, c.folderOwner, c.caller))
            << c.what;
}

#ifndef __WINDOWS__
// A link planted by another user in a sticky, world-writable folder is not
// followed: the file it names is left alone, the export fails.
TEST(ExportWriterLinks, ALinkAnotherUserPlantedInAStickyFolderIsRefused)
{
    ScratchFolder folder;
    const wxString shared = folder.File("shared");
    ASSERT_TRUE(wxFileName::Mkdir(shared));
    // Set separately, because the umask can take away the write permission for others when the
    // folder is made.
    ASSERT_EQ(0, ::chmod(shared.fn_str(), 01777));
    const wxString victim = folder.Write("root-only.conf", "keep");
    const wxString planted = shared + "/weather.ini";
    ASSERT_EQ(0, ::symlink(victim.fn_str(), planted.fn_str()));
    // The caller's own link is followed.
    EXPECT_EQ(ExportResult::Written, WriteExportFile(SampleObservation(), true, planted).result);
    // The counterpart to the refusal below: same folder, same link, another owner. It shows that
    // the owner alone makes the difference.
    EXPECT_EQ(SampleBytes, ReadBytes(victim));

    ASSERT_TRUE(WriteBytes(victim, "keep"));
    // Must differ from the user running the test, who owns the folder as well, or the link would
    // rightly be followed. The number needs no account behind it.
    const uid_t other = ::geteuid() == 0 ? 12345 : ::geteuid() + 1;
    // lchown() changes the link itself and not the file it names; the -1 leaves the group as it
    // is.
    if (::lchown(planted.fn_str(), other, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    const ExportOutcome outcome = WriteExportFile(SampleObservation(), true, planted);
    EXPECT_EQ(ExportResult::Failed, outcome.result);
    EXPECT_EQ(wxString(std::strerror(EACCES)), outcome.error);
    // Both matter: the file behind the link keeps its text, and the link is not replaced by an
    // export file either.
    EXPECT_EQ("keep", ReadBytes(victim));
    EXPECT_TRUE(wxFileName::Exists(planted, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));
}
#endif
