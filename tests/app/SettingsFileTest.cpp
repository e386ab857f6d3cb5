#include "app/Settings.h"
#include "app/SettingsFileGuard.h"
#include "app/SettingsStore.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include <string>

namespace {

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

// Points $XDG_CONFIG_HOME at a scratch folder for the test's lifetime.
class ScratchConfigHome {
public:
    ScratchConfigHome() { SettingsStore::UsePlatformLocation(); }
    const ScratchFolder& Folder() const { return m_folder; }

private:
    ScratchFolder m_folder;
    ScopedEnv m_configHome { "XDG_CONFIG_HOME", m_folder.Path() };
};

// The reproducers found under stress, and their relatives.
const struct {
    const char* what;
    std::string bytes;
} DamagedFiles[] = {
    { "a repeated group", "[a]\n[b]\n[a]\n" },
    { "an empty key", "=x\n" },
    { "a group repeated in other letter case", "[city]\nregion=x\n[City]\n" },
    { "a group repeated by another path", "[a/b]\n[a]\n[x/../a//b/]\n" },
    { "a key of escapes and blanks only", "[a]\n\\ =x\n" },
    { "a key of the read-only mark only", "!=x\n" },
    { "a UTF-32 value past U+10FFFF", std::string("\x00\x00\xFE\xFF\x00\x11\x00\x00", 8) },
    { "a lone surrogate in UTF-16", std::string("\xFF\xFE\x00\xD8=\0x\0", 8) },
    { "a NUL character", std::string("[general]\nlang=5\0\n", 18) },
};

} // namespace

TEST(SettingsFileGuard, DamagedFilesAreNotSound)
{
    for (const auto& damaged : DamagedFiles)
        EXPECT_FALSE(IsSoundSettingsFile(damaged.bytes)) << damaged.what << ": " << Hex(damaged.bytes);
}

TEST(SettingsFileGuard, SoundFilesAreReadWithoutAssertion)
{
    Settings saved;
    saved.station = "Almería, Aeropuerto";
    wxStringOutputStream written;
    {
        wxStringInputStream none(wxString {});
        wxFileConfig config(none);
        saved.Save(&config);
        config.Save(written);
    }
    const std::string ours = written.GetString().utf8_string();

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "what the program writes", ours },
        { "empty", "" },
        { "a byte-order mark only", "\xEF\xBB\xBF" },
        { "comments, blanks and line ends", "; x\r\n# y\r\n\r\n[city]\rregion=mad\r\n" },
        { "nested groups, the parent after", "[a/b]\nk=1\n[a]\nk=2\n[c]\n" },
        { "the root group twice", "[]\n[]\n[/]\nk=v\n" },
        { "a repeated key", "[city]\nregion=a\nregion=b\n" },
        { "a header without its bracket", "[city\n[city\n" },
        { "an escaped bracket", "[a\\]]\n[a]\n" },
        { "ISO-8859-1", "[city]\nstation=Almer\xED" "a\n" },
        { "a line without '='", "[city]\nstation\n" },
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(IsSoundSettingsFile(c.bytes)) << Hex(c.bytes);
        // The framework reads it, and writes it back, without assertion (the
        // test runner fails the test on one).
        const wxString path = folder.Write("settings.conf", c.bytes);
        wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        Settings loaded;
        loaded.Load(&config);
        loaded.Save(&config);
        wxStringOutputStream out;
        config.Save(out);
    }
}

TEST(SettingsStore, DamagedFileIsSetAsideAndDefaultsAreUsed)
{
#if defined(__UNIX__) && !defined(__APPLE__)
    for (const auto& damaged : DamagedFiles) {
        SCOPED_TRACE(damaged.what);
        ScratchConfigHome home;
        const wxString path = home.Folder().Write("CalyraWeatherAemet.conf", damaged.bytes);
        ASSERT_EQ(path, SettingsStore::FilePath());

        const SettingsStore::FileCheck check = SettingsStore::PrepareFile();
        EXPECT_EQ(SettingsStore::FileState::SetAside, check.state);
        EXPECT_EQ(path + ".bad", check.setAsidePath);
        EXPECT_EQ(damaged.bytes, ReadBytes(path + ".bad")) << "kept as it was";
        EXPECT_FALSE(wxFileExists(path));
        EXPECT_NE(wxNOT_FOUND, SettingsStore::FileCheckText(check).Find(path + ".bad"));

        // The store as the program opens it: nothing to trip over.
        wxFileConfig config(SettingsStore::AppName, SettingsStore::VendorName);
        Settings loaded;
        loaded.Load(&config);
        EXPECT_EQ(Settings().frequency, loaded.frequency);
        EXPECT_EQ(Settings().exportFile, loaded.exportFile);
    }
#else
    GTEST_SKIP() << "registry store on this platform";
#endif
}

TEST(SettingsStore, FileNamedByTheUserIsCheckedInsteadOfTheDefault)
{
    ScratchConfigHome home;
    const std::string damaged = "=x\n";
    const wxString defaultFile = home.Folder().Write("CalyraWeatherAemet.conf", damaged);
    const wxString named = home.Folder().Write("station/settings.ini", damaged);

    const SettingsStore::FileCheck check = SettingsStore::PrepareFile(named);
    EXPECT_EQ(SettingsStore::FileState::SetAside, check.state);
    EXPECT_EQ(named + ".bad", check.setAsidePath);
    EXPECT_FALSE(wxFileExists(named));
    EXPECT_EQ(damaged, ReadBytes(defaultFile)) << "not the store this run";
}

TEST(SettingsStore, SoundOrMissingFileIsLeftAlone)
{
#if defined(__UNIX__) && !defined(__APPLE__)
    ScratchConfigHome home;
    SettingsStore::FileCheck check = SettingsStore::PrepareFile();
    EXPECT_EQ(SettingsStore::FileState::Sound, check.state);
    EXPECT_EQ("", SettingsStore::FileCheckText(check));
    EXPECT_TRUE(home.Folder().Names().empty());

    const std::string sound = "[update]\nfrequency=15\n";
    const wxString path = home.Folder().Write("CalyraWeatherAemet.conf", sound);
    check = SettingsStore::PrepareFile();
    EXPECT_EQ(SettingsStore::FileState::Sound, check.state);
    EXPECT_EQ(sound, ReadBytes(path));
    EXPECT_EQ(std::vector<wxString> { "CalyraWeatherAemet.conf" }, home.Folder().Names());
#else
    GTEST_SKIP() << "registry store on this platform";
#endif
}

TEST(SettingsStore, DamagedFileThatCannotBeSetAsideIsNeitherReadNorOverwritten)
{
#if defined(__UNIX__) && !defined(__APPLE__)
    ScratchConfigHome home;
    const std::string damaged = "[a]\n[b]\n[a]\n";
    const wxString path = home.Folder().Write("CalyraWeatherAemet.conf", damaged);
    home.Folder().Write("CalyraWeatherAemet.conf.bad/in-the-way", "x"); // a rename cannot replace it

    const SettingsStore::FileCheck check = SettingsStore::PrepareFile();
    EXPECT_EQ(SettingsStore::FileState::Ignored, check.state);
    EXPECT_NE(wxNOT_FOUND, SettingsStore::FileCheckText(check).Find(path));
    {
        wxConfigBase* config = wxConfigBase::Get(false);
        ASSERT_NE(nullptr, config) << "an empty store of its own";
        Settings loaded;
        loaded.station = "unchanged";
        loaded.Load(config);
        EXPECT_EQ("unchanged", loaded.station);
        loaded.Save(config);
        delete wxConfigBase::Set(nullptr); // flushed: nowhere to write
    }
    EXPECT_EQ(damaged, ReadBytes(path));
#else
    GTEST_SKIP() << "registry store on this platform";
#endif
}
