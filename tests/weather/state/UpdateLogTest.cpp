#include "weather/state/UpdateLog.h"

#include "app/AppPaths.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"
#include "weather/words/LogLines.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <string>

#ifndef __WINDOWS__
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef __WINDOWS__
const std::string kEnd = "\r\n";
#else
const std::string kEnd = "\n";
#endif

TEST(UpdateLog, CreatesItsFolderAndAppends)
{
    ScratchFolder folder;
    UpdateLog log(folder.Path() + "/state/calyraweather/calyraweather.log");
    ASSERT_TRUE(log.Append("first"));
    ASSERT_TRUE(log.Append("second"));
    EXPECT_EQ("first" + kEnd + "second" + kEnd, ReadBytes(log.Path()));
}

// A station name or an address from a server holding a line end, an escape
// or a bidirectional override cannot forge a line of its own.
TEST(UpdateLog, TextFromTheNetworkNeverStartsALine)
{
    ScratchFolder folder;
    UpdateLog log(folder.File("calyraweather.log"));
    ASSERT_TRUE(log.Append(wxString::FromUTF8(
        "update ok name=\"X\n2026-12-17T00:00:00 update ok FAKE\x1b[2J\xe2\x80\xae\"")));
    EXPECT_EQ("update ok name=\"X?2026-12-17T00:00:00 update ok FAKE?[2J?\"" + kEnd,
        ReadBytes(log.Path()));
}

// Past the limit the file becomes "<name>.1", replacing an older one, and a
// new file starts: never more than two files, the newest line always kept.
TEST(UpdateLog, RotatesAtTheLimitKeepingOneOldFile)
{
    ScratchFolder folder;
    const std::uint64_t limit = 3 * (9 + kEnd.size()); // three lines
    UpdateLog log(folder.File("calyraweather.log"), limit);
    for (const char c : std::string("abcdefg"))
        ASSERT_TRUE(log.Append(std::string(9, c)));

    auto lines = [](std::initializer_list<char> cs) {
        std::string out;
        for (const char c : cs)
            out += std::string(9, c) + kEnd;
        return out;
    };
    EXPECT_EQ(lines({ 'g' }), ReadBytes(log.Path()));
    EXPECT_EQ(lines({ 'd', 'e', 'f' }), ReadBytes(log.Path() + ".1"));
#ifdef __WINDOWS__
    EXPECT_EQ(
        (std::vector<wxString> { "calyraweather.log", "calyraweather.log.1" }), folder.Names());
#else
    // and the lock that programs sharing the log rotate under
    EXPECT_EQ((std::vector<wxString> {
                  "calyraweather.log", "calyraweather.log.1", "calyraweather.log.lock" }),
        folder.Names());
#endif
}

// A folder that cannot be made (a file stands in its way) gives false, no
// exception, no crash.
#ifndef __WINDOWS__
// Programs sharing the log rotate it at the same moment: only one may rotate,
// so the old file always keeps the whole history that filled the log.
TEST(UpdateLog, SimultaneousRotationsKeepTheHistory)
{
    ScratchFolder folder;
    const wxString path = folder.File("calyraweather.log");
    constexpr std::uint64_t kLimit = 4096;
    const std::string history(kLimit, 'h');
    constexpr int kRounds = 300;
    constexpr int kWriters = 3;
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(WriteBytes(path, history));
        wxRemoveFile(path + ".1");
        int go[2];
        ASSERT_EQ(0, pipe(go));
        pid_t writers[kWriters];
        for (pid_t& writer : writers) {
            writer = fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                close(go[1]);
                char byte;
                if (read(go[0], &byte, 1) != 0)
                    _exit(3);
                UpdateLog log(path, kLimit);
                _exit(log.Append("new line") ? 0 : 1);
            }
        }
        close(go[0]);
        close(go[1]); // all start now
        for (const pid_t writer : writers) {
            int status = 0;
            waitpid(writer, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        lost += ReadBytes(path + ".1") != history;
    }
    EXPECT_EQ(0, lost) << "rounds of " << kRounds << " that lost the history";
}

// A FIFO at the log's path never makes a program wait, and is left alone.
TEST(UpdateLog, FifoAtThePathIsRefusedAtOnce)
{
    ScratchFolder folder;
    const wxString path = folder.File("calyraweather.log");
    ASSERT_EQ(0, mkfifo(path.fn_str(), 0600));
    UpdateLog log(path);
    // Run apart: on failure the append would block for ever.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(5);
        _exit(!log.Append("line") && log.NotRegularFile() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the append blocked on the FIFO";
    EXPECT_EQ(0, WEXITSTATUS(status));
    struct stat info;
    ASSERT_EQ(0, lstat(path.fn_str(), &info));
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
#endif

TEST(UpdateLog, ReportsAnUnwritableFolder)
{
    ScratchFolder folder;
    const wxString blocker = folder.Write("blocker", "x");
    UpdateLog log(blocker + "/calyraweather/calyraweather.log");
    EXPECT_FALSE(log.Append("line"));
    UpdateOutcome outcome;
    EXPECT_FALSE(log.Append(OutcomeLogLines(outcome)));
}

TEST(UpdateLog, RecordsTheExportFailureOnALineOfItsOwn)
{
    ScratchFolder folder;
    UpdateLog log(folder.File("calyraweather.log"));
    UpdateOutcome outcome;
    outcome.state = UpdateState::Ok;
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 7, 5, 9);
    outcome.exportOutcome.result = ExportResult::Failed;
    outcome.exportOutcome.path = "/srv/air/weather.ini";
    outcome.exportOutcome.error = "No space left on device";
    ASSERT_TRUE(log.Append(OutcomeLogLines(outcome)));
    const std::string text = ReadBytes(log.Path());
    EXPECT_EQ(0u, text.find("2026-12-15T07:05:09 update ok ")) << text;
    EXPECT_NE(std::string::npos,
        text.find(kEnd
            + "2026-12-15T07:05:09 export failed path=\"/srv/air/weather.ini\" "
              "station=1 error=No space left on device"
            + kEnd))
        << text;
}

// The log of a settings file the user named says so on every line, so
// that copies on several files can share it.
TEST(UpdateLog, NamesTheSettingsFileWhenOneIsNamed)
{
    ScratchFolder folder;
    UpdateLog log(folder.File("calyraweather.log"));
    UpdateLog::NameSettingsFile("/srv/air/north.conf");
    const bool named = log.Append("2026-12-15T07:05:09 update ok");
    UpdateLog::NameSettingsFile(wxString());
    ASSERT_TRUE(named);
    ASSERT_TRUE(log.Append("2026-12-15T07:05:10 update ok"));
    EXPECT_EQ("2026-12-15T07:05:09 update ok settings=\"/srv/air/north.conf\"" + kEnd
            + "2026-12-15T07:05:10 update ok" + kEnd,
        ReadBytes(log.Path()));
}

#ifndef __WINDOWS__
struct PathCase {
    const char* name;
    const char* variable;
    bool absolute; // the variable holds the scratch folder, or a relative path
    const char* homeDefault;
};

// Each XDG folder follows its variable when it is absolute, else the
// home-relative default (a relative value is invalid for XDG).
const PathCase kPathCases[] = {
    { "StateFromVariable", "XDG_STATE_HOME", true, ".local/state" },
    { "StateRelativeIgnored", "XDG_STATE_HOME", false, ".local/state" },
    { "DataFromVariable", "XDG_DATA_HOME", true, ".local/share" },
    { "DataRelativeIgnored", "XDG_DATA_HOME", false, ".local/share" },
};

// Test names and failure messages show the case by its name.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class UserFolders : public ::testing::TestWithParam<PathCase> { };

TEST_P(UserFolders, FollowTheXdgVariables)
{
    const PathCase& c = GetParam();
    ScratchFolder folder;
    const ScopedEnv home("HOME", folder.File("home"));
    const ScopedEnv env(c.variable, c.absolute ? folder.File("xdg") : wxString("relative/dir"));
    const wxString base
        = c.absolute ? folder.File("xdg") : folder.File("home") + "/" + c.homeDefault;
    const bool state = wxString(c.variable) == "XDG_STATE_HOME";
    if (state) {
        EXPECT_EQ(base + "/calyraweather/calyraweather.log", UpdateLog::DefaultPath());
    } else {
        EXPECT_EQ(base + "/calyraweather", AppPaths::UserDataFolder());
        EXPECT_TRUE(wxDirExists(base + "/calyraweather")); // created when missing
    }
}

INSTANTIATE_TEST_SUITE_P(, UserFolders, ::testing::ValuesIn(kPathCases),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });
#else
TEST(UserFolders, FollowLocalAppData)
{
    ScratchFolder folder;
    const ScopedEnv env("LOCALAPPDATA", folder.Path());
    EXPECT_EQ(folder.Path() + "\\CalyraWeather\\calyraweather.log", UpdateLog::DefaultPath());
    EXPECT_EQ(folder.Path() + "\\CalyraWeather", AppPaths::UserDataFolder());
    EXPECT_TRUE(wxDirExists(folder.Path() + "\\CalyraWeather"));
}

// Windows starts Run-key entries and scheduled tasks in System32: a relative
// export path must land in the user's folder instead, and only then.
TEST(UserFolders, LeaveTheSystemFolderForTheUsersOwn)
{
    ScratchFolder folder;
    const ScopedEnv env("LOCALAPPDATA", folder.Path());
    const wxString before = wxGetCwd();
    const wxString own = folder.Path() + "\\CalyraWeather";
    for (const wxString& system : { wxGetOSDirectory() + "\\system32", wxGetOSDirectory() }) {
        ASSERT_TRUE(wxSetWorkingDirectory(system)) << system;
        EXPECT_TRUE(AppPaths::IsSystemFolder(system)) << system;
        EXPECT_EQ(own, AppPaths::LeaveSystemFolder()) << system;
        EXPECT_TRUE(wxFileName::DirName(wxGetCwd()).SameAs(wxFileName::DirName(own)));
    }
    ASSERT_TRUE(wxSetWorkingDirectory(folder.Path()));
    EXPECT_EQ(wxGetCwd(), AppPaths::LeaveSystemFolder()); // anywhere else it stays
    EXPECT_TRUE(wxFileName::DirName(wxGetCwd()).SameAs(wxFileName::DirName(folder.Path())));
    wxSetWorkingDirectory(before);
}
#endif

} // namespace
