/*
 * Checks how settings files are examined before the framework's config reader sees them. The guard
 * takes raw bytes and gives a verdict: sound, mended with a replacement text, or unreadable,
 * together with the issues and their lines. The store tests run the same kinds of bytes through
 * PrepareFile on real files and check whether a file is kept, set aside or refused, and what the
 * user is told. Many tests finish by loading a Settings object through wxFileConfig, so they cover
 * what the program would really see. Scratch folders and a redirected config variable keep them
 * off the user's own settings.
 */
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

// Makes bytes that may not be printable visible in failure messages. The loop variable is unsigned
// so that a byte such as 0xFE gives the indexes 15 and 14, hence "fe", and not a negative index.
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
    // Members are built before this body runs, so the variable already points at the scratch
    // folder when the store is told to use the platform's location.
    ScratchConfigHome() { SettingsStore::UsePlatformLocation(); }
    const ScratchFolder& Folder() const { return m_folder; }

private:
    // Has to be declared before m_configHome, whose initialiser asks it for the path.
    ScratchFolder m_folder;
    ScopedEnv m_configHome { "XDG_CONFIG_HOME", m_folder.Path() };
};

// The reproducers found under stress, and their relatives: text the
// framework's reader would trip over, read mended instead.
const struct {
    const char* what;
    std::string bytes;
    SettingsFileIssue::Kind kind;
    size_t line;
} MendableFiles[] = {
    { "a repeated group", "[a]\n[b]\n[a]\n", SettingsFileIssue::Kind::RepeatedGroup, 3 },
    { "an empty key", "=x\n", SettingsFileIssue::Kind::EmptyKey, 1 },
    { "a group repeated in other letter case", "[city]\nregion=x\n[City]\n",
        SettingsFileIssue::Kind::RepeatedGroup, 3 },
    { "a group repeated by another path", "[a/b]\n[a]\n[x/../a//b/]\n",
        SettingsFileIssue::Kind::RepeatedGroup, 3 },
    { "a key of escapes and blanks only", "[a]\r\n\\ =x\r\n", SettingsFileIssue::Kind::EmptyKey,
        2 },
    { "a key of the read-only mark only", "[a]\rk=1\r!=x\r", SettingsFileIssue::Kind::EmptyKey, 3 },
};

// Not text at all: the line that goes wrong, and how.
const struct {
    const char* what;
    // Built with an explicit length because the bytes contain NULs, at which a plain literal would
    // be cut short. The length has to be recounted when a row is edited: "[general]", LF,
    // "lang=5", NUL and LF make 18.
    std::string bytes;
    SettingsFileIssue::Kind kind;
    size_t line;
} UnreadableFiles[] = {
    { "a UTF-32 value past U+10FFFF", std::string("\x00\x00\xFE\xFF\x00\x11\x00\x00", 8),
        SettingsFileIssue::Kind::NotText, 1 },
    { "a lone surrogate in UTF-16 on line 2", std::string("\xFF\xFEk\0=\0\n\0\x00\xD8=\0x\0", 14),
        SettingsFileIssue::Kind::NotText, 2 },
    { "a NUL character", std::string("[general]\nlang=5\0\n", 18),
        SettingsFileIssue::Kind::NulCharacter, 2 },
    { "a NUL after CR LF lines", std::string("a=1\r\nb=2\r\n\r\nc=\0\r\n", 17),
        SettingsFileIssue::Kind::NulCharacter, 4 },
};

} // namespace

TEST(SettingsFileGuard, MendableFilesAreReadAsOneGroupWithoutEmptyKeys)
{
    for (const auto& c : MendableFiles) {
        SCOPED_TRACE(c.what);
        const SettingsFileCheck check = CheckSettingsFile(c.bytes);
        EXPECT_EQ(SettingsFileCheck::Verdict::Mended, check.verdict) << Hex(c.bytes);
        // Stops before the first issue is read from an empty list, and also rules out one fault
        // being reported twice.
        ASSERT_EQ(1u, check.issues.size());
        EXPECT_EQ(c.kind, check.issues[0].kind);
        EXPECT_EQ(c.line, check.issues[0].line);
        // The mended text must itself pass the check, or reading it would only bring the trouble
        // back.
        EXPECT_TRUE(IsSoundSettingsFile(check.mended.utf8_string())) << check.mended;
    }
}

TEST(SettingsFileGuard, RepeatedGroupKeepsEveryKeyAndTheLaterValueWins)
{
    const std::string bytes = "; station A\n[city]\nregion=61\nstation=Almería\n[export]\n"
                              "file=a.ini\n[city]\nstation=Madrid, Retiro\n";
    const SettingsFileCheck check = CheckSettingsFile(bytes);
    ASSERT_EQ(SettingsFileCheck::Verdict::Mended, check.verdict);
    ASSERT_EQ(1u, check.issues.size());
    EXPECT_EQ(7u, check.issues[0].line);
    EXPECT_EQ(2u, check.issues[0].firstLine);
    EXPECT_EQ("city", check.issues[0].group);

    // Reads the mended text from memory, so no file or shared config object is involved.
    wxStringInputStream in(check.mended);
    wxFileConfig config(in);
    Settings loaded;
    loaded.Load(&config);
    EXPECT_EQ("61", loaded.region);
    EXPECT_EQ("Madrid, Retiro", loaded.station);
    EXPECT_EQ("a.ini", loaded.exportFile);
}

TEST(SettingsFileGuard, TextThatIsNotTextNamesItsLine)
{
    for (const auto& c : UnreadableFiles) {
        SCOPED_TRACE(c.what);
        const SettingsFileCheck check = CheckSettingsFile(c.bytes);
        // An unreadable file still yields one issue, which lets the message point to the line at
        // fault.
        EXPECT_EQ(SettingsFileCheck::Verdict::Unreadable, check.verdict);
        ASSERT_EQ(1u, check.issues.size());
        EXPECT_EQ(c.kind, check.issues[0].kind);
        EXPECT_EQ(c.line, check.issues[0].line);
    }
}

// Paths as Windows users write them keep their backslashes; the program's
// own escaped form reads as before; an escape for a control character in a
// path is refused by key, never read as something else.
struct BackslashCase {
    const char* name;
    std::string line; // in [export]
    const char* read; // what export/file holds; null: the value is refused
};

void PrintTo(const BackslashCase& c, std::ostream* os)
{
    *os << c.name;
}

// Seen without the C++ escaping, the rows turn on whether a backslash can be read in two ways. In
// C:\Radio\new.ini the \R shows that backslashes are meant literally, so \n stays part of the
// path. C:\new.ini has only the \n, and C:\\x\t.ini pairs an escaped backslash with a \t, so both
// are refused.
const BackslashCase kBackslashCases[] = {
    { "HandWrittenWindowsPath", "file=C:\\Radio\\weather.ini", "C:\\Radio\\weather.ini" },
    { "ProgramsOwnEscapedForm", "file=C:\\\\Radio\\\\weather.ini", "C:\\Radio\\weather.ini" },
    { "NetworkShare", "file=\\\\server\\share\\weather.ini", "\\\\server\\share\\weather.ini" },
    { "EscapeLetterAfterAnotherBackslash", "file=C:\\Radio\\new.ini", "C:\\Radio\\new.ini" },
    { "TrailingBackslash", "file = C:\\Radio\\ ", "C:\\Radio\\" },
    { "Quoted", "file=\"C:\\Radio\\weather.ini\"", "C:\\Radio\\weather.ini" },
    { "NoBackslash", "file=/srv/air/weather.ini", "/srv/air/weather.ini" },
    { "ControlEscapeOnly", "file=C:\\new.ini", nullptr },
    { "TabEscapeOnly", "file=C:\\\\x\\t.ini", nullptr },
};

class BackslashValues : public ::testing::TestWithParam<BackslashCase> { };

TEST_P(BackslashValues, AreReadAsWritten)
{
    const BackslashCase& c = GetParam();
    const std::string bytes
        = "[export]\r\n" + c.line + "\r\n[server]\r\ncaFile=C:\\Radio\\ca.pem\r\n";
    const SettingsFileCheck check = CheckSettingsFile(bytes);
    wxString text = wxString::FromUTF8(bytes);
    // Only a mended verdict brings its own text; otherwise the original bytes are read. The
    // verdict itself is not compared here, so a path may be rewritten for the reader as long as no
    // issue is raised.
    if (check.verdict == SettingsFileCheck::Verdict::Mended)
        text = check.mended;
    wxStringInputStream in(text);
    wxFileConfig config(in);
    Settings loaded;
    loaded.Load(&config);
    EXPECT_EQ("C:\\Radio\\ca.pem", config.Read("server/caFile", ""));
    // A null expectation marks the rows to be refused, which are handled after this block.
    if (c.read) {
        EXPECT_TRUE(check.issues.empty());
        EXPECT_EQ(wxString(c.read), loaded.exportFile);
        return;
    }
    ASSERT_EQ(1u, check.issues.size());
    EXPECT_EQ(SettingsFileIssue::Kind::ControlEscape, check.issues[0].kind);
    EXPECT_EQ("export/file", check.issues[0].key);
    EXPECT_EQ(2u, check.issues[0].line);
    // A refused value leaves the setting at its default, so the export never goes to a path with a
    // line break or tab in it.
    EXPECT_EQ(Settings().exportFile, loaded.exportFile) << "never read as something else";
}

INSTANTIATE_TEST_SUITE_P(, BackslashValues, ::testing::ValuesIn(kBackslashCases),
    [](const ::testing::TestParamInfo<BackslashCase>& info) {
        return std::string(info.param.name);
    });

// What the program writes reads back the same, backslashes and all.
TEST(SettingsFileGuard, SavedPathsReadBackUnchanged)
{
    Settings saved;
    // The folder and file names begin with n and t, so every kind of misread escape would change
    // this path.
    saved.exportFile = "C:\\Radio\\new\\tab.ini";
    wxStringOutputStream written;
    {
        // An empty input stream gives a config object that lives in memory only; Save with a
        // stream then yields the text that would go into a file.
        wxStringInputStream none(wxString {});
        wxFileConfig config(none);
        saved.Save(&config);
        config.Save(written);
    }
    const SettingsFileCheck check = CheckSettingsFile(written.GetString().utf8_string());
    // The program's own output must need no mending, or each start would warn about a file it
    // wrote itself.
    EXPECT_EQ(SettingsFileCheck::Verdict::Sound, check.verdict);
    wxStringInputStream in(written.GetString());
    wxFileConfig config(in);
    Settings loaded;
    loaded.Load(&config);
    EXPECT_EQ(saved.exportFile, loaded.exportFile);
}

TEST(SettingsStore, ControlEscapeInANamedFileIsRefusedByKey)
{
    ScratchConfigHome home;
    const wxString named = home.Folder().Write("station.ini", "[export]\nfile=C:\\new.ini\n");
    const SettingsStore::FileCheck check = SettingsStore::PrepareFile(named);
    EXPECT_EQ(SettingsStore::FileState::Refused, check.state);
    const wxString text = SettingsStore::FileCheckText(check);
    // The message has to give the user the file, the key and the escape as typed. The last search
    // is for a backslash followed by the letter n, not for a line break.
    EXPECT_TRUE(text.Contains(named) && text.Contains("export/file") && text.Contains("\\n"))
        << text;
    // Refusing a file must not alter it, so the user can correct the value in place.
    EXPECT_EQ("[export]\nfile=C:\\new.ini\n", ReadBytes(named));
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
    // Real output of the program heads the table, so a change in what Save writes is checked as
    // well.
    const std::string ours = written.GetString().utf8_string();

    // These look odd but must not be reported. The root group may appear twice, a repeated key is
    // allowed, and [a\]] and [a] are different groups. The byte 0xED alone is not valid UTF-8, yet
    // such a file still counts as text. Its literal is split because the following a would be
    // taken as a hex digit.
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
        { "ISO-8859-1",
            "[city]\nstation=Almer\xED"
            "a\n" },
        { "a line without '='", "[city]\nstation\n" },
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(IsSoundSettingsFile(c.bytes)) << Hex(c.bytes);
        // The framework reads it, and writes it back, without assertion (the
        // test runner fails the test on one).
        const wxString path = folder.Write("settings.conf", c.bytes);
        // Names only the local file and leaves out the global one, so nothing from the machine's
        // own settings can mix in.
        wxFileConfig config(
            wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        Settings loaded;
        loaded.Load(&config);
        // Saves into the same object that was read, so the writer has to cope with the groups and
        // keys that came from the odd input.
        loaded.Save(&config);
        wxStringOutputStream out;
        config.Save(out);
    }
}

TEST(SettingsStore, DefaultFileThatIsNotTextIsSetAsideAndDefaultsAreUsed)
{
#if defined(__UNIX__) && !defined(__APPLE__)
    for (const auto& damaged : UnreadableFiles) {
        SCOPED_TRACE(damaged.what);
        // A new home for each row, since the previous pass leaves a .bad file behind.
        ScratchConfigHome home;
        const wxString path = home.Folder().Write("CalyraWeatherAemet.conf", damaged.bytes);
        // Stops unless the store really points at the scratch file, because PrepareFile may rename
        // whatever file is found there.
        ASSERT_EQ(path, SettingsStore::FilePath());

        const SettingsStore::FileCheck check = SettingsStore::PrepareFile();
        EXPECT_EQ(SettingsStore::FileState::SetAside, check.state);
        EXPECT_EQ(path + ".bad", check.setAsidePath);
        EXPECT_EQ(damaged.bytes, ReadBytes(path + ".bad")) << "kept as it was";
        // The damaged file must be gone from its old place, so that the config object opened below
        // starts empty.
        EXPECT_FALSE(wxFileExists(path));
        EXPECT_NE(wxNOT_FOUND, SettingsStore::FileCheckText(check).Find(path + ".bad"));

        // The store as the program opens it: nothing to trip over.
        wxFileConfig config(SettingsStore::AppName, SettingsStore::VendorName);
        Settings loaded;
        loaded.Load(&config);
        // Compared with a fresh Settings object and not with fixed numbers, so the test holds when
        // a default changes.
        EXPECT_EQ(Settings().frequency, loaded.frequency);
        EXPECT_EQ(Settings().exportFile, loaded.exportFile);
    }
#else
    GTEST_SKIP() << "registry store on this platform";
#endif
}

// Read as one group with a warning, in the default store and in a file the
// user named alike; the file stays as it is until the settings are saved.
TEST(SettingsStore, RepeatedGroupIsReadMendedAndTheFileIsLeftAlone)
{
    const std::string bytes = "[city]\nregion=61\n[update]\nfrequency=7\n[city]\nstation=Almería\n";
    for (const bool named : { false, true }) {
        SCOPED_TRACE(named ? "--config file" : "default store");
#ifdef __WINDOWS__
        if (!named)
            continue; // the registry
#endif
        ScratchConfigHome home;
        const wxString path = named ? home.Folder().Write("station/settings.ini", bytes)
                                    : home.Folder().Write("CalyraWeatherAemet.conf", bytes);
        // An empty name selects the default store, just as the call without an argument does.
        const SettingsStore::FileCheck check
            = SettingsStore::PrepareFile(named ? path : wxString());
        EXPECT_EQ(SettingsStore::FileState::Mended, check.state);
        const wxString text = SettingsStore::FileCheckText(check);
        EXPECT_TRUE(text.Contains(path) && text.Contains("line 5") && text.Contains("[city]"))
            << text;
        EXPECT_TRUE(SettingsStore::FileCheckLogText(check).Contains("settings mended")) << text;

        Settings loaded;
        // The mended text is reached through the shared config object, as the rest of the program
        // would reach it.
        loaded.Load(wxConfigBase::Get());
        EXPECT_EQ("61", loaded.region);
        EXPECT_EQ(wxString::FromUTF8("Almería"), loaded.station);
        EXPECT_EQ(7, loaded.frequency);
        // Checked after loading and before saving, to show that neither the check nor the reading
        // writes to the file.
        EXPECT_EQ(bytes, ReadBytes(path)) << "left as it was";
        EXPECT_FALSE(wxFileExists(path + ".bad"));

        // Saving writes the mended store to the file.
        loaded.frequency = 9;
        // Changes one value only; the station checked at the end must survive from the mended
        // text.
        loaded.Save(wxConfigBase::Get());
        EXPECT_TRUE(wxConfigBase::Get()->Flush());
        // Set hands back the previous object, which the caller then owns. It is deleted before the
        // file is read so that nothing is left unwritten, and before the next pass so that it does
        // not meet this one's store.
        delete wxConfigBase::Set(nullptr);
        const std::string saved = ReadBytes(path);
        EXPECT_TRUE(IsSoundSettingsFile(saved)) << saved;
        // A separate object opened on the file itself shows what reached the disk, not what was
        // still in memory.
        wxFileConfig reread(
            wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        Settings again;
        again.Load(&reread);
        EXPECT_EQ(9, again.frequency);
        EXPECT_EQ(wxString::FromUTF8("Almería"), again.station);
    }
}

TEST(SettingsStore, FileNamedByTheUserThatIsNotTextIsRefusedAndNeverMoved)
{
    ScratchConfigHome home;
    const std::string damaged("[general]\nlang=5\0\n", 18);
    // The default file is damaged in the same way, so the test would notice if PrepareFile touched
    // it while another file was named.
    const wxString defaultFile = home.Folder().Write("CalyraWeatherAemet.conf", damaged);
    const wxString named = home.Folder().Write("station/settings.ini", damaged);

    const SettingsStore::FileCheck check = SettingsStore::PrepareFile(named);
    EXPECT_EQ(SettingsStore::FileState::Refused, check.state);
    // A file the user chose is refused where it lies: its bytes stay the same and no .bad copy
    // appears.
    EXPECT_EQ(damaged, ReadBytes(named));
    EXPECT_FALSE(wxFileExists(named + ".bad"));
    EXPECT_EQ(damaged, ReadBytes(defaultFile)) << "not the store this run";
    const wxString text = SettingsStore::FileCheckText(check);
    EXPECT_TRUE(text.Contains(named) && text.Contains("line 2") && text.Contains("NUL")) << text;
}

TEST(SettingsStore, SoundOrMissingFileIsLeftAlone)
{
#if defined(__UNIX__) && !defined(__APPLE__)
    ScratchConfigHome home;
    // No file exists yet. That counts as sound, gives no message and must not create anything in
    // the folder.
    SettingsStore::FileCheck check = SettingsStore::PrepareFile();
    EXPECT_EQ(SettingsStore::FileState::Sound, check.state);
    EXPECT_EQ("", SettingsStore::FileCheckText(check));
    EXPECT_TRUE(home.Folder().Names().empty());

    const std::string sound = "[update]\nfrequency=15\n";
    const wxString path = home.Folder().Write("CalyraWeatherAemet.conf", sound);
    check = SettingsStore::PrepareFile();
    EXPECT_EQ(SettingsStore::FileState::Sound, check.state);
    EXPECT_EQ(sound, ReadBytes(path));
    // The list of names shows that no .bad or temporary file was left beside the sound one.
    EXPECT_EQ(std::vector<wxString> { "CalyraWeatherAemet.conf" }, home.Folder().Names());
#else
    GTEST_SKIP() << "registry store on this platform";
#endif
}

TEST(SettingsStore, DamagedFileThatCannotBeSetAsideIsNeitherReadNorOverwritten)
{
#if defined(__UNIX__) && !defined(__APPLE__)
    ScratchConfigHome home;
    const std::string damaged("a=\0\n", 4);
    const wxString path = home.Folder().Write("CalyraWeatherAemet.conf", damaged);
    // Writing a file below that name turns the .bad path into a folder that is not empty.
    home.Folder().Write(
        "CalyraWeatherAemet.conf.bad/in-the-way", "x"); // a rename cannot replace it

    const SettingsStore::FileCheck check = SettingsStore::PrepareFile();
    EXPECT_EQ(SettingsStore::FileState::Ignored, check.state);
    EXPECT_NE(wxNOT_FOUND, SettingsStore::FileCheckText(check).Find(path));
    {
        // Get(false) does not create a config object on demand, so a non-null result proves that
        // PrepareFile installed one.
        wxConfigBase* config = wxConfigBase::Get(false);
        ASSERT_NE(nullptr, config) << "an empty store of its own";
        Settings loaded;
        // A marker value: Load keeps it only if the store has no station, which shows that nothing
        // was read from the damaged file.
        loaded.station = "unchanged";
        loaded.Load(config);
        EXPECT_EQ("unchanged", loaded.station);
        loaded.Save(config);
        // Deleting the object would write out pending changes, so this comes before the last
        // comparison, which shows that the save did not reach the damaged file.
        delete wxConfigBase::Set(nullptr); // flushed: nowhere to write
    }
    EXPECT_EQ(damaged, ReadBytes(path));
#else
    GTEST_SKIP() << "registry store on this platform";
#endif
}
