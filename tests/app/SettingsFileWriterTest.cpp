// Saving the options: the settings file is replaced in one step, owner-only
// when it holds a secret, and a store whose key others can read is said.
#include "app/Settings.h"
#include "app/SettingsFileWriter.h"
#include "app/SettingsStore.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <string>
#include <vector>

#ifndef __WINDOWS__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifndef __WINDOWS__
// Gives the permission bits alone: the 07777 mask drops the file type that st_mode also holds, so
// the result compares directly with values such as 0600. A failed stat is recorded as a test
// failure without ending the test, and the zeroed struct then yields 0.
mode_t ModeOf(const wxString& path)
{
    struct stat status { };
    EXPECT_EQ(0, ::stat(path.fn_str(), &status));
    return status.st_mode & 07777;
}

// Tells a replaced file from a rewritten one: a rename puts another inode behind the path, while
// writing in place keeps the same one.
ino_t InodeOf(const wxString& path)
{
    struct stat status { };
    EXPECT_EQ(0, ::stat(path.fn_str(), &status));
    return status.st_ino;
}

TEST(SettingsFileWriter, ASecretIsOwnerOnlyOtherwiseThePermissionsStay)
{
    const struct {
        // The mode wanted afterwards depends on the flag: with a secret 0644 narrows to 0600,
        // without one 0640 is carried over to the new file unchanged.
        bool secret;
        mode_t before;
        mode_t after;
    } cases[] = {
        { true, 0644, 0600 },
        { true, 0600, 0600 },
        { false, 0640, 0640 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.secret ? " secret" : ""));
        ScratchFolder folder;
        const wxString path = folder.Write("settings.ini", "[general]\nlang=57\n");
        ASSERT_EQ(0, ::chmod(path.fn_str(), c.before));
        // A hard link keeps the old file: a rename leaves it whole, where
        // writing in place would change it.
        ASSERT_EQ(0, ::link(path.fn_str(), folder.File("old").fn_str()));
        // The hard link also keeps this inode in use, so the new file cannot be given the same
        // number and the comparison below is sound.
        const ino_t old = InodeOf(path);

        ASSERT_TRUE(WriteSettingsFile(path, "[opendata]\napiKey=k\n", c.secret));
        EXPECT_EQ("[opendata]\napiKey=k\n", ReadBytes(path));
        EXPECT_EQ(c.after, ModeOf(path));
        EXPECT_NE(old, InodeOf(path));
        EXPECT_EQ("[general]\nlang=57\n", ReadBytes(folder.File("old")));
        EXPECT_EQ(std::vector<wxString>({ "old", "settings.ini" }), folder.Names())
            << "no temporary file is left";
        // Group access counts as others: 0640 must report true, 0600 false.
        EXPECT_EQ(c.after != 0600 && c.after != 0, IsReadableByOthers(path));
    }
}

// Replacing a file needs write permission on its folder, not on the file. Mode 0500 takes that
// away while the file itself stays writable, so the unchanged "old" shows that there is no
// fallback to writing in place.
TEST(SettingsFileWriter, AFolderThatRefusesLeavesTheOldFileAndNoTemporary)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    ScratchFolder folder;
    const wxString path = folder.Write("settings.ini", "old");
    ASSERT_EQ(0, ::chmod(folder.Path().fn_str(), 0500));
    EXPECT_FALSE(WriteSettingsFile(path, "new", true));
    // Write permission has to come back before anything in the folder can be deleted.
    ASSERT_EQ(0, ::chmod(folder.Path().fn_str(), 0700));
    EXPECT_EQ("old", ReadBytes(path));
    EXPECT_EQ(std::vector<wxString>({ "settings.ini" }), folder.Names());
}

TEST(SettingsFileWriter, AKeyOthersCanReadIsSaidUntilSavedAgain)
{
    ScratchFolder folder;
    const wxString path = folder.Write("settings.ini", "[opendata]\napiKey=secret-key\n");
    ASSERT_EQ(0, ::chmod(path.fn_str(), 0644));
    ASSERT_NE(SettingsStore::FileState::Refused, SettingsStore::PrepareFile(path).state);
    // From here on the test works through the global config, which has to be the one backed by the
    // file at path.
    wxConfigBase* config = wxConfigBase::Get();
    EXPECT_TRUE(SettingsStore::HoldsSecret(config));
    const wxString text = SettingsStore::ExposedSecretText(config);
    // The message names the file to look at but must never repeat the key itself.
    EXPECT_TRUE(text.Contains(path)) << text;
    EXPECT_FALSE(text.Contains("secret-key")) << text;
    EXPECT_TRUE(SettingsStore::ExposedSecretLogText(config).Contains("readable-by-others"));

    Settings settings;
    settings.Load(config);
    settings.frequency = 9;
    settings.Save(config);
    // Save only sets entries in the config object; the file changes here. As the store still holds
    // the key, 0644 becomes 0600 and the warning text turns empty.
    ASSERT_TRUE(SettingsStore::WriteOut(config));
    EXPECT_EQ(0600u, ModeOf(path));
    EXPECT_EQ(wxString(), SettingsStore::ExposedSecretText(config));
    // Set(nullptr) detaches the global config and hands it back to the caller, who must delete it;
    // the pointer config is dangling afterwards. The file is read after that, so whatever the
    // destructor writes is covered too.
    delete wxConfigBase::Set(nullptr);
    EXPECT_NE(std::string::npos, ReadBytes(path).find("frequency=9"));
}
#endif

// An entry counts only with a value in it, so an empty apiKey is no secret. In a proxy address the
// colon before a port does not count, but user:pw before the @ does.
TEST(SettingsStore, HoldsASecretWithAKeyOrAPassword)
{
    const struct {
        const char* text;
        bool secret;
    } cases[] = {
        { "[general]\nlang=57\n", false },
        { "[opendata]\napiKey=\n", false },
        { "[opendata]\napiKey=abc\n", true },
        { "[server]\nproxy=http://proxy:3128\n", false },
        { "[server]\nproxy=http://user:pw@proxy:3128\n", true },
        { "[output3]\nsend=icecast://radio:8000/live\npassword=hackme\n", true },
        { "[output3]\nsend=icecast://radio:8000/live\n", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        wxStringInputStream stream(c.text);
        wxFileConfig config(stream);
        EXPECT_EQ(c.secret, SettingsStore::HoldsSecret(&config));
        // Looking must not make outputs out of groups that are not there.
        EXPECT_FALSE(config.HasGroup("/output1"));
    }
}

} // namespace
