#include "app/AlreadyRunningText.h"
#include "app/SettingsStore.h"
#include "app/SingleInstance.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#ifdef __UNIX__
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// What a second start would see. The lock file records the process that
// holds it, so on Linux the second start has to be another process.
bool SecondStartSeesAnother(const wxString& store, const wxString& lockFolder)
{
#ifdef __UNIX__
    const pid_t child = fork();
    if (child == 0) {
        SingleInstance second(store, lockFolder);
        _exit(second.AnotherIsRunning() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        ADD_FAILURE() << "the second start did not run";
    return WEXITSTATUS(status) == 1;
#else
    SingleInstance second(store, lockFolder);
    return second.AnotherIsRunning();
#endif
}

} // namespace

TEST(SingleInstance, SecondStartOnOneStoreIsRefused)
{
    ScratchFolder locks;
    SingleInstance first("/home/radio/one.ini", locks.Path());
    ASSERT_FALSE(first.AnotherIsRunning());
    EXPECT_TRUE(SecondStartSeesAnother("/home/radio/one.ini", locks.Path()));
}

// Cron starts the runner without XDG_RUNTIME_DIR, and a user's shell may
// set XDG_STATE_HOME or HOME otherwise: the window and the runner must
// still meet on one lock, so its folder comes from no variable.
TEST(SingleInstance, LockFolderDoesNotFollowTheEnvironment)
{
#ifdef __WINDOWS__
    GTEST_SKIP() << "a named mutex: no folder";
#else
    const wxString usual = SingleInstance::DefaultLockFolder();
    ASSERT_FALSE(usual.empty());
    EXPECT_TRUE(wxFileName::DirExists(usual));
    ScratchFolder elsewhere;
    const char* const variables[] = { "XDG_RUNTIME_DIR", "XDG_STATE_HOME", "HOME" };
    for (const char* variable : variables) {
        SCOPED_TRACE(variable);
        {
            const ScopedEnv set(variable, elsewhere.Path());
            EXPECT_EQ(usual, SingleInstance::DefaultLockFolder());
        }
        {
            const ScopedEnv unset(variable, nullptr);
            EXPECT_EQ(usual, SingleInstance::DefaultLockFolder());
        }
    }
    EXPECT_TRUE(elsewhere.Names().empty()); // nothing made in the other places
    // A lock held in the usual place is seen from a start in a stripped
    // environment.
    const wxString store = elsewhere.File("station.ini");
    SingleInstance first(store);
    ASSERT_FALSE(first.AnotherIsRunning());
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    const ScopedEnv noState("XDG_STATE_HOME", nullptr);
    EXPECT_TRUE(SecondStartSeesAnother(store, SingleInstance::DefaultLockFolder()));
#endif
}

TEST(SingleInstance, StartsOnTwoStoresBothRun)
{
    ScratchFolder locks;
    SingleInstance first("/home/radio/one.ini", locks.Path());
    ASSERT_FALSE(first.AnotherIsRunning());
    EXPECT_FALSE(SecondStartSeesAnother("/home/radio/two.ini", locks.Path()));
}

TEST(SingleInstance, LockIsFreedWhenTheFirstEnds)
{
    ScratchFolder locks;
    auto first = std::make_unique<SingleInstance>("/home/radio/one.ini", locks.Path());
    ASSERT_FALSE(first->AnotherIsRunning());
    ASSERT_TRUE(SecondStartSeesAnother("/home/radio/one.ini", locks.Path()));
    first.reset();
    EXPECT_FALSE(SecondStartSeesAnother("/home/radio/one.ini", locks.Path()));
}

TEST(SingleInstance, UnusableLockFolderLetsTheProgramRun)
{
    ScratchFolder folder;
    const wxString notAFolder
        = folder.Write("file", "x"); // even root cannot make a folder inside a file
    SingleInstance first("/home/radio/one.ini", notAFolder + "/locks");
    EXPECT_FALSE(first.AnotherIsRunning());
}

TEST(SettingsStoreIdentity, OneFileHasOneName)
{
    ScratchFolder folder;
    const wxString ini = folder.Write("station.ini", "");
    const wxString other = folder.Write("other.ini", "");
    EXPECT_EQ(
        SettingsStore::Identity(ini), SettingsStore::Identity(folder.Path() + "/./station.ini"));
    EXPECT_NE(SettingsStore::Identity(ini), SettingsStore::Identity(other));
    EXPECT_NE(SettingsStore::Identity(ini), SettingsStore::Identity(wxString()));
#ifdef __UNIX__
    const wxString link = folder.File("link.ini");
    ASSERT_EQ(0, symlink(ini.fn_str(), link.fn_str()));
    EXPECT_EQ(SettingsStore::Identity(ini), SettingsStore::Identity(link));
#endif
    {
        WorkingFolderChange here(folder.Path());
        EXPECT_EQ(SettingsStore::Identity(ini), SettingsStore::Identity("station.ini"));
    }
}

TEST(SingleInstance, RunningWindowTakesTheRequestToComeForward)
{
    ScratchFolder locks;
    SingleInstance running("/home/radio/one.ini", locks.Path());
    ASSERT_FALSE(running.TakeRequest()); // nobody asked yet
    SingleInstance second("/home/radio/one.ini", locks.Path()); // in this process it sees no other
    std::atomic<bool> taken { false };
    std::thread window([&] {
        for (int i = 0; i < 100 && !taken; ++i) {
            taken = running.TakeRequest();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    EXPECT_TRUE(second.AskToComeForward(std::chrono::seconds(5)));
    window.join();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(running.TakeRequest()); // once per request
}

TEST(SingleInstance, RequestNobodyTakesIsWithdrawn)
{
    // The runner holds the lock but has no window to bring forward.
    ScratchFolder locks;
    SingleInstance runner("/home/radio/one.ini", locks.Path());
    SingleInstance second("/home/radio/one.ini", locks.Path());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.AskToComeForward(std::chrono::milliseconds(300)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_FALSE(runner.TakeRequest()); // withdrawn: a later look finds nothing
}

TEST(SingleInstance, LeftOverRequestDoesNotBringForwardTheNextStart)
{
    // A second start that was killed while it waited leaves its request.
    ScratchFolder locks;
    ASSERT_TRUE(
        WriteBytes(locks.File(SingleInstance::LockName("/home/radio/one.ini") + ".raise"), ""));
    SingleInstance next("/home/radio/one.ini", locks.Path());
    EXPECT_FALSE(next.TakeRequest());
}

#ifdef __UNIX__

namespace {

// A lock file as an earlier copy may have left it.
void LeaveLockFile(const ScratchFolder& locks, const wxString& store, const std::string& text)
{
    ASSERT_TRUE(WriteBytes(locks.File(SingleInstance::LockName(store)), text));
}

} // namespace

TEST(SingleInstance, LeftOverLockFileNeverBlocksAStart)
{
    // The lock file's text is never judged: a dead copy's id that a live
    // process has now, an empty file and rubbish all mean nothing.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        { "pid-reused-by-this-process", std::to_string(getpid()) + "\n" },
        { "pid-of-init", "1\n" },
        { "empty", "" },
        { "rubbish", "not a number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder locks;
        LeaveLockFile(locks, "/home/radio/one.ini", c.text);
        EXPECT_FALSE(SecondStartSeesAnother("/home/radio/one.ini", locks.Path()));
        // ... and the lock still works afterwards.
        SingleInstance first("/home/radio/one.ini", locks.Path());
        ASSERT_FALSE(first.AnotherIsRunning());
        EXPECT_TRUE(SecondStartSeesAnother("/home/radio/one.ini", locks.Path()));
    }
}

TEST(SingleInstance, SimultaneousStartsNeverBothRun)
{
    // Pairs of processes start at the same moment; each keeps its lock until
    // both have decided. Exactly one of each pair may run.
    ScratchFolder locks;
    constexpr int kPairs = 200;
    int bothRan = 0, noneRan = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        const wxString store = wxString::Format("/home/radio/pair-%d.ini", pair % 4);
        int go[2], decided[2], hold[2];
        ASSERT_EQ(0, pipe(go));
        ASSERT_EQ(0, pipe(decided));
        ASSERT_EQ(0, pipe(hold));
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                char byte;
                close(go[1]);
                close(hold[1]);
                if (read(go[0], &byte, 1) != 0) // the end of the pipe is the start signal
                    _exit(3);
                SingleInstance instance(store, locks.Path());
                byte = instance.AnotherIsRunning() ? 'a' : 'r';
                if (write(decided[1], &byte, 1) != 1)
                    _exit(3);
                while (read(hold[0], &byte, 1) > 0) { }
                _exit(0);
            }
        }
        close(go[0]);
        close(decided[1]);
        close(hold[0]);
        close(go[1]); // both start now
        int ran = 0;
        char byte;
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(1, read(decided[0], &byte, 1));
            ran += byte == 'r';
        }
        close(hold[1]); // both have decided: let them end
        close(decided[0]);
        for (const pid_t child : children)
            waitpid(child, nullptr, 0);
        bothRan += ran == 2;
        noneRan += ran == 0;
    }
    EXPECT_EQ(0, bothRan) << "pairs of " << kPairs << " that both ran";
    EXPECT_EQ(0, noneRan) << "pairs of " << kPairs << " where neither ran";
}

TEST(SingleInstance, HardLinkToTheSettingsFileIsTheSameStore)
{
    ScratchFolder folder;
    ScratchFolder locks;
    const wxString ini = folder.Write("station.ini", "");
    const wxString link = folder.File("same-station.ini");
    ASSERT_EQ(0, ::link(ini.fn_str(), link.fn_str()));
    const wxString other = folder.Write("other.ini", "");

    SingleInstance first(SettingsStore::Identity(ini), locks.Path());
    ASSERT_FALSE(first.AnotherIsRunning());
    EXPECT_TRUE(SecondStartSeesAnother(SettingsStore::Identity(link), locks.Path()));
    EXPECT_FALSE(SecondStartSeesAnother(SettingsStore::Identity(other), locks.Path()));
}

TEST(SingleInstance, StoreCreatedAfterTheFirstStartIsStillOneStore)
{
    ScratchFolder folder;
    ScratchFolder locks;
    const wxString ini = folder.File("station.ini");
    SingleInstance first(SettingsStore::Identity(ini), locks.Path());
    ASSERT_FALSE(first.AnotherIsRunning());
    ASSERT_TRUE(WriteBytes(ini, "[city]\n")); // the window saved its first settings
    EXPECT_TRUE(SecondStartSeesAnother(SettingsStore::Identity(ini), locks.Path()));
}

#endif

namespace {

struct HolderCase {
    const char* name;
    SingleInstance::Role role;
    const char* stopHint; // how the text says to stop the holder
};

const HolderCase kHolderCases[] = {
#ifdef __WINDOWS__
    { "Runner", SingleInstance::Role::Runner, "calyraweather-cli --quit" },
#else
    { "Runner", SingleInstance::Role::Runner, "systemctl --user stop calyraweather" },
#endif
    { "Window", SingleInstance::Role::Window, "calyraweather --quit" },
};

void PrintTo(const HolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class HolderCases : public ::testing::TestWithParam<HolderCase> { };

} // namespace

// A start refused by the lock names who holds it, its process id and how to
// stop it.
TEST_P(HolderCases, SecondStartIsToldWhoHoldsTheSettings)
{
    const HolderCase& c = GetParam();
    ScratchFolder locks;
    SingleInstance first("/home/radio/one.ini", locks.Path(), c.role);
    ASSERT_FALSE(first.AnotherIsRunning());
    SingleInstance second("/home/radio/one.ini", locks.Path(), SingleInstance::Role::Window);
    ASSERT_TRUE(second.AnotherIsRunning());

    const SingleInstance::Holder holder = second.RunningHolder();
    EXPECT_EQ(static_cast<long>(wxGetProcessId()), holder.pid);
    EXPECT_EQ(c.role, holder.role);
    const wxString text = AlreadyRunningText(holder);
    EXPECT_TRUE(text.Contains(wxString::Format("%ld", holder.pid))) << text;
    EXPECT_TRUE(text.Contains(c.stopHint)) << text;
    EXPECT_EQ(c.role == SingleInstance::Role::Runner, text.Contains("headless runner")) << text;
}

INSTANTIATE_TEST_SUITE_P(, HolderCases, ::testing::ValuesIn(kHolderCases),
    [](const ::testing::TestParamInfo<HolderCase>& info) { return info.param.name; });

TEST(SingleInstance, UnknownHolderGetsThePlainText)
{
    EXPECT_EQ(_("CalyraWeather is already running with these settings."),
        AlreadyRunningText(SingleInstance::Holder()));
}

TEST(SingleInstance, QuitRequestClosesTheHolder)
{
    ScratchFolder locks;
    auto running = std::make_unique<SingleInstance>("/home/radio/one.ini", locks.Path());
    ASSERT_TRUE(SingleInstance::IsHeld("/home/radio/one.ini", locks.Path()));
    EXPECT_FALSE(SingleInstance::IsHeld("/home/radio/two.ini", locks.Path()));
    std::atomic<bool> took { false };
    std::thread holder([&] {
        // The running copy's poll: it ends once asked.
        for (int i = 0; i < 100 && !took; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (running->TakeQuitRequest()) {
                took = true;
                running.reset();
            }
        }
    });
    const bool closed
        = SingleInstance::AskToQuit("/home/radio/one.ini", std::chrono::seconds(10), locks.Path());
    holder.join();
    EXPECT_TRUE(took);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(SingleInstance::IsHeld("/home/radio/one.ini", locks.Path()));
}

TEST(SingleInstance, QuitRequestNobodyTakesIsWithdrawn)
{
    ScratchFolder locks;
    SingleInstance running("/home/radio/one.ini", locks.Path());
    EXPECT_FALSE(SingleInstance::AskToQuit(
        "/home/radio/one.ini", std::chrono::milliseconds(300), locks.Path()));
    EXPECT_FALSE(running.TakeQuitRequest()); // a later poll is not surprised by it
    EXPECT_TRUE(SingleInstance::AskToQuit(
        "/home/radio/two.ini", std::chrono::milliseconds(300), locks.Path()));
}
