/*
 * Checks how an Observation becomes the eleven CRLF lines of an ini file and how those bytes reach
 * the disk. The fixture gives each test a scratch folder and a target path in it, and several
 * tests compare the written file with SampleBytes or NoDataBytes, the literals ExportFileBytes is
 * held to. Others list the whole folder afterwards, which shows a leftover temporary file that a
 * look at the target alone would miss. The last test lets a second thread read the target while it
 * is being replaced.
 */
#include "weather/ExportWriter.h"

#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <atomic>
#include <thread>
#include <vector>

#ifndef __WINDOWS__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Accented letters are spelled as UTF-8 bytes, so the result does not hang on the encoding the
// compiler assumes for the source. The numbers carry a decimal comma already: the writer is
// expected to copy them, not to format them.
Observation Sample()
{
    Observation obs;
    obs.location = wxString::FromUTF8("Logro\xC3\xB1o");
    obs.observationPoint = wxString::FromUTF8("Logro\xC3\xB1o");
    obs.observationTime = "15/01/2024 12:00";
    obs.temperatureDecimals = "12,5";
    obs.temperature = "13";
    obs.humidity = "85";
    obs.wind = "10,8";
    obs.windDirection = wxString::FromUTF8("Nord\xC3\xA9s");
    obs.stationFound = true;
    return obs;
}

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

// What a default Observation gives: N/A for the texts, but an empty value for temperature, whose
// key still has its line.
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

class ExportWriterTest : public ::testing::Test {
protected:
    ScratchFolder m_folder;
    // Must stay below m_folder: members are initialised in the order of declaration, and this one
    // calls m_folder.File().
    const wxString m_target = m_folder.File("weather.ini");
};

} // namespace

TEST_F(ExportWriterTest, ElevenLinesByteForByte)
{
    EXPECT_EQ(SampleBytes, ExportFileBytes(Sample()));
    EXPECT_EQ(NoDataBytes, ExportFileBytes(Observation()));

    EXPECT_EQ(ExportResult::Written, WriteExportFile(Sample(), true, m_target));
    EXPECT_EQ(SampleBytes, ReadBytes(m_target));
}

TEST_F(ExportWriterTest, LineBreakInAValueCannotAddAKey)
{
    Observation obs;
    obs.location = "Madrid\r\ntemperature=99";
    const std::string bytes = ExportFileBytes(obs);
    // Two spaces, because CR and LF are each replaced by one.
    EXPECT_NE(std::string::npos, bytes.find("location=Madrid  temperature=99\r\n"));
    // The real temperature key cannot match here: obs.temperature is empty, so its line reads
    // "temperature=" and ends.
    EXPECT_EQ(std::string::npos, bytes.find("\r\ntemperature=99"));
}

TEST_F(ExportWriterTest, DisabledExportTouchesNothing)
{
    EXPECT_EQ(ExportResult::Disabled, WriteExportFile(Sample(), false, m_target));
    EXPECT_FALSE(wxFileExists(m_target));

    // The second half repeats the call with a file already there, since "touches nothing" also
    // means that old content survives.
    ASSERT_TRUE(WriteBytes(m_target, "old content"));
    EXPECT_EQ(ExportResult::Disabled, WriteExportFile(Sample(), false, m_target));
    EXPECT_EQ("old content", ReadBytes(m_target));
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}

TEST_F(ExportWriterTest, LongerOldFileIsReplacedWhole)
{
    // The old file is over 4000 bytes longer than the new one, so writing over it without cutting
    // it to length would leave the x's and the stale key at the end.
    ASSERT_TRUE(WriteBytes(m_target, SampleBytes + std::string(4000, 'x') + "\r\nstale=1\r\n"));
    EXPECT_EQ(ExportResult::Written, WriteExportFile(Observation(), true, m_target));
    EXPECT_EQ(NoDataBytes, ReadBytes(m_target));
}

TEST_F(ExportWriterTest, RelativePathIsInTheWorkingFolder)
{
    // Makes the scratch folder the working folder, so the bare name and m_target mean the same
    // file.
    WorkingFolderChange change(m_folder.Path());
    EXPECT_EQ(ExportResult::Written, WriteExportFile(Sample(), true, "weather.ini"));
    EXPECT_EQ(SampleBytes, ReadBytes(m_target));
}

TEST_F(ExportWriterTest, UnwritablePathFailsAndLeavesNothing)
{
    const wxString missingFolder = m_folder.File("missing");
    const wxString inMissingFolder = wxFileName(missingFolder, "weather.ini").GetFullPath();
    // The one entry the folder may hold throughout the loop; a temporary file left by a failed
    // write would show up beside it in Names().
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
        EXPECT_EQ(ExportResult::Failed, WriteExportFile(Sample(), true, c.path)) << c.what;
        EXPECT_EQ(std::vector<wxString> { "a folder" }, m_folder.Names()) << c.what;
    }
    // A missing parent folder is an error for the writer, not something it creates.
    EXPECT_FALSE(wxFileName::DirExists(missingFolder));
}

TEST_F(ExportWriterTest, NoTemporaryFilesLeftBehind)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(ExportResult::Written, WriteExportFile(Sample(), true, m_target));
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}

#ifndef __WINDOWS__
TEST_F(ExportWriterTest, ReplacedFileKeepsItsPermissions)
{
    ASSERT_TRUE(WriteBytes(m_target, "old"));
    // An unusual mode on purpose: a newly created file would hardly get 0604 from the umask, so
    // finding it afterwards means it was carried over from the old file.
    ASSERT_EQ(0, ::chmod(m_target.fn_str(), 0604));
    ASSERT_EQ(ExportResult::Written, WriteExportFile(Sample(), true, m_target));
    struct stat info;
    ASSERT_EQ(0, ::stat(m_target.fn_str(), &info));
    // The mask drops the file type bits that st_mode also holds and keeps the permission bits.
    EXPECT_EQ(0604u, info.st_mode & 07777u);
}

TEST_F(ExportWriterTest, SymbolicLinkStaysAndItsFileIsWritten)
{
    const wxString real = m_folder.File("real.ini");
    ASSERT_TRUE(WriteBytes(real, "old"));
    ASSERT_EQ(0, ::symlink(real.fn_str(), m_target.fn_str()));
    ASSERT_EQ(ExportResult::Written, WriteExportFile(Sample(), true, m_target));
    // NO_FOLLOW looks at the link itself; without it the check would be about the file behind the
    // link.
    EXPECT_TRUE(wxFileName::Exists(m_target, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_EQ(SampleBytes, ReadBytes(real));
}
#endif

TEST_F(ExportWriterTest, ReaderNeverSeesAPartialFile)
{
    Observation other;
    other.location = "Madrid, Retiro";
    other.temperatureDecimals = "-3,2";
    other.temperature = "-3";
    // The only two contents a reader may see; anything else, an empty read included, counts as
    // partial.
    const std::string contents[] = { ExportFileBytes(Sample()), ExportFileBytes(other) };
    // The file must exist before the reader starts, or its first reads could come too early and be
    // counted as bad.
    ASSERT_EQ(ExportResult::Written, WriteExportFile(Sample(), true, m_target));

    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    // Needs no lock: only the reader thread touches it until join(), and the checks read it after
    // that. It keeps five samples at most.
    std::vector<std::string> bad;
    std::thread reader([&] {
        while (!done) {
            const std::string seen = ReadBytes(m_target);
            if (seen != contents[0] && seen != contents[1] && bad.size() < 5)
                bad.push_back(seen);
            ++reads;
        }
    });
    int written = 0;
    for (int i = 0; i < 1000; ++i) {
        // Even rounds write Sample(), odd ones the other observation, so each write changes the
        // content and a mix of both would be noticed.
        if (WriteExportFile(i % 2 ? other : Sample(), true, m_target) == ExportResult::Written)
            ++written;
    }
    done = true;
    reader.join();

    EXPECT_EQ(1000, written);
    EXPECT_GT(reads.load(), 0);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(bad.empty()) << bad.size() << " partial reads, first: [" << bad.front() << "]";
    EXPECT_EQ(std::vector<wxString> { "weather.ini" }, m_folder.Names());
}
