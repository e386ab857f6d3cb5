// The autostart entry under a scratch configuration folder: written, read
// back and removed as the desktop would see it.
#include "app/Autostart.h"

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#ifndef __WINDOWS__

namespace {

// Copies the converted bytes into a string of its own, because the buffer utf8_str() returns may
// not outlive the expression. The tests join the result into shell commands.
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

} // namespace

TEST(Autostart, EntryWrittenReadBackAndRemoved)
{
    ScratchFolder config;
    // Set before the first Autostart call, so that the entry lands in the scratch folder and not
    // in the user's real configuration. Declared after the folder, so it is destroyed before it.
    ScopedEnv xdg("XDG_CONFIG_HOME", config.Path());
    const wxString entry = config.Path() + "/autostart/com.calyrasoft.CalyraWeather.desktop";
    // Asserted, not just expected: the checks below read this path, and on a mismatch they would
    // look at the wrong file.
    ASSERT_EQ(entry, Autostart::EntryPath());
    EXPECT_FALSE(Autostart::IsEnabled());
    EXPECT_TRUE(Autostart::Disable()) << "nothing to remove is no failure";

    // The autostart folder does not exist yet: it is made.
    ASSERT_TRUE(Autostart::Enable(
        "/opt/Calyra Weather/bin/CalyraWeather", "--minimized", "/srv/radio one"));
    EXPECT_TRUE(Autostart::IsEnabled());
    const std::string text = ReadBytes(entry);
    // Position 0, not merely present: the group header has to open the file.
    EXPECT_EQ(0u, text.find("[Desktop Entry]\n")) << text;
    // The line breaks on both sides pin the whole line, so the TryExec line cannot match by
    // accident. The path is quoted for its space, while the plain argument stays bare.
    EXPECT_NE(std::string::npos,
        text.find("\nExec=\"/opt/Calyra Weather/bin/CalyraWeather\" --minimized\n"))
        << text;
    EXPECT_NE(std::string::npos, text.find("\nType=Application\n")) << text;
    // Skipped by the desktop once the program is removed.
    EXPECT_NE(std::string::npos, text.find("\nTryExec=/opt/Calyra Weather/bin/CalyraWeather\n"))
        << text;
    // The third argument of Enable becomes the working folder. Unlike in Exec, its space calls for
    // no quotes.
    EXPECT_NE(std::string::npos, text.find("\nPath=/srv/radio one\n")) << text;
    wxArrayString files;
    wxDir::GetAllFiles(config.Path() + "/autostart", &files);
    EXPECT_EQ(1u, files.size()) << "no temporary file left behind";

    // The desktop's own checker accepts it.
    const int validated
        = std::system(("desktop-file-validate '" + Utf8(entry) + "' >/dev/null 2>&1").c_str());
    EXPECT_EQ(0, validated);

    // A second Enable replaces the entry with the new path.
    ASSERT_TRUE(Autostart::Enable("/usr/bin/calyraweather", "--minimized"));
    const std::string replaced = ReadBytes(entry);
    EXPECT_NE(std::string::npos, replaced.find("\nExec=\"/usr/bin/calyraweather\" --minimized\n"));
    // The first entry had a Path line. Its absence shows that the file is written anew and not
    // merged with the old one.
    EXPECT_EQ(std::string::npos, replaced.find("Path=")) << "none asked for";

    EXPECT_TRUE(Autostart::Disable());
    // The file itself must go; an entry merely marked as hidden would pass the IsEnabled check
    // below but not this one.
    EXPECT_FALSE(wxFileName::FileExists(entry));
    EXPECT_FALSE(Autostart::IsEnabled());
}

// Writes the entry's text directly instead of through Enable, so the reader also meets forms that
// Enable was not asked to write: CRLF line ends, switches set to false or true, a missing Exec
// line and keys in a second group. Only a switch in the [Desktop Entry] group counts, so
// Hidden=true under [Desktop Action a] leaves the entry enabled.
TEST(Autostart, EntryTheDesktopSkipsIsNotEnabled)
{
    ScratchFolder config;
    ScopedEnv xdg("XDG_CONFIG_HOME", config.Path());
    const struct {
        const char* what;
        std::string text;
        bool enabled;
    } cases[] = {
        { "plain", "[Desktop Entry]\nType=Application\nExec=x\n", true },
        { "hidden", "[Desktop Entry]\nExec=x\nHidden=true\n", false },
        { "switched off in GNOME", "[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=false\n",
            false },
        { "switched on in GNOME", "[Desktop Entry]\r\nExec=x\r\nX-GNOME-Autostart-enabled=true\r\n",
            true },
        { "hidden=false", "[Desktop Entry]\nHidden=false\n", true },
        { "a key of another group", "[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n",
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path, each replacing the text before it. If a write failed, going on
        // would judge the previous case's text.
        ASSERT_FALSE(
            config.Write("autostart/com.calyrasoft.CalyraWeather.desktop", c.text).empty());
        EXPECT_EQ(c.enabled, Autostart::IsEnabled());
    }
}

// The three values of XDG_CONFIG_HOME that give no usable folder must lead to the same path under
// HOME.
TEST(Autostart, ConfigFolderFallsBackToHomeDotConfig)
{
    ScratchFolder home;
    ScopedEnv homeVar("HOME", home.Path());
    const wxString expected
        = home.Path() + "/.config/autostart/com.calyrasoft.CalyraWeather.desktop";
    const struct {
        const char* what;
        const char* value;
    } cases[] = {
        { "unset", nullptr },
        { "empty", "" },
        { "relative, which the XDG rules say to ignore", "relative/config" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Scoped to one turn of the loop, so a case does not start from the value of the one
        // before. The null pointer stands for a variable that is not set at all, as opposed to an
        // empty one.
        ScopedEnv xdg("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(expected, Autostart::EntryPath());
    }
}

// Builds the array ExecLine takes from UTF-8 literals; an empty list gives an empty array, as for
// an executable started without arguments.
wxArrayString Arguments(std::initializer_list<const char*> list)
{
    wxArrayString arguments;
    for (const char* argument : list)
        arguments.Add(wxString::FromUTF8(argument));
    return arguments;
}

// Compares the Exec value as the file's bytes hold it, after both layers of escaping. For /x/a\b
// the quoting turns one backslash into two and the file's escaping turns those into four, which
// the C++ literal spells as eight. A percent sign is doubled with or without quotes, since a
// single one starts a field code: 50%.ini becomes 50%%.ini. The executable is quoted even when
// nothing in it needs it, as /x/w shows.
TEST(Autostart, ExecLineQuotesAsDesktopEntriesRequire)
{
    const struct {
        const char* executable;
        // The list does not own its elements. They stay valid because the table is initialised in
        // place, which makes the underlying arrays live as long as it does; a list stored through
        // a constructor would dangle.
        std::initializer_list<const char*> arguments;
        const char* expected; // as it stands in the file
    } cases[] = {
        { "/usr/bin/calyraweather", { "--minimized" }, "\"/usr/bin/calyraweather\" --minimized" },
        { "/home/a b/CalyraWeather", { "--minimized" }, "\"/home/a b/CalyraWeather\" --minimized" },
        // Inside quotes " ` $ \ take a backslash; the file's own escaping
        // then doubles every backslash.
        { "/x/a\"b", {}, "\"/x/a\\\\\"b\"" },
        { "/x/$HOME", {}, "\"/x/\\\\$HOME\"" },
        { "/x/a`b`", {}, "\"/x/a\\\\`b\\\\`\"" },
        { "/x/a\\b", {}, "\"/x/a\\\\\\\\b\"" },
        { "/x/100%", {}, "\"/x/100%%\"" },
        // Arguments are quoted only when they must be.
        { "/x/w", { "--minimized", "--config", "/srv/radio one/st 1.ini" },
            "\"/x/w\" --minimized --config \"/srv/radio one/st 1.ini\"" },
        { "/x/w", { "--config", "/srv/50%.ini" }, "\"/x/w\" --config /srv/50%%.ini" },
        { "/x/w", { "--config", "/srv/it's.ini" }, "\"/x/w\" --config \"/srv/it's.ini\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        EXPECT_EQ(wxString::FromUTF8(c.expected),
            Autostart::ExecLine(wxString::FromUTF8(c.executable), Arguments(c.arguments)));
    }
}

#else // __WINDOWS__

#include <wx/msw/registry.h>

namespace {

// Relative to HKEY_CURRENT_USER, where the entries belong to one user and writing them takes no
// administrator rights.
const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Keeps the user's own Run value, if any, and puts it back.
class SavedRunValue {
public:
    SavedRunValue()
    {
        // Counts as present only when the value was also read, so the destructor does not write
        // back text it never got.
        wxRegKey run(wxRegKey::HKCU, RunKey);
        m_had = run.Exists() && run.HasValue("CalyraWeather")
            && run.QueryValue("CalyraWeather", m_value);
    }
    ~SavedRunValue()
    {
        // Runs as well when an ASSERT leaves the test early. With no earlier value, whatever the
        // test left behind is deleted instead.
        wxRegKey run(wxRegKey::HKCU, RunKey);
        if (m_had)
            run.SetValue("CalyraWeather", m_value);
        else if (run.Exists() && run.HasValue("CalyraWeather"))
            run.DeleteValue("CalyraWeather");
    }

private:
    // Kept apart from the text, since an existing value may be empty and must then come back as
    // empty, not be deleted.
    bool m_had = false;
    wxString m_value;
};

} // namespace

// Backslashes are special to Windows argument parsing only in front of a quote, so those inside a
// path stay single. In the folder ending with a backslash the last one is doubled, or it would
// escape the closing quote. An empty argument needs its pair of quotes, or it would vanish from
// the command line.
TEST(Autostart, ArgumentsQuotedAsTheWindowsCommandLineReadsThem)
{
    const struct {
        const char* argument;
        const char* expected;
    } cases[] = {
        { "--minimized", "--minimized" },
        { "C:\\Radio\\station.ini", "C:\\Radio\\station.ini" },
        { "C:\\Radio One\\station.ini", "\"C:\\Radio One\\station.ini\"" },
        { "C:\\Radio One\\", "\"C:\\Radio One\\\\\"" }, // the closing quote stays one
        { "a\"b", "\"a\\\"b\"" },
        { "", "\"\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(wxString(c.expected), Autostart::QuotedArgument(c.argument));
    }
}

TEST(Autostart, RunValueWrittenReadBackAndRemoved)
{
    // Has to come before the Disable below, which removes the very value to be kept.
    SavedRunValue saved;
    // Starts from no entry whatever the user's own setting is, or the next check would fail on a
    // machine where autostart is on.
    ASSERT_TRUE(Autostart::Disable());
    EXPECT_FALSE(Autostart::IsEnabled());

    ASSERT_TRUE(
        Autostart::Enable("C:\\Program Files\\CalyraWeather\\CalyraWeather.exe", "--minimized"));
    EXPECT_TRUE(Autostart::IsEnabled());
    // Reads the registry directly, so a wrong name or place shared by Enable and IsEnabled would
    // still show.
    wxRegKey run(wxRegKey::HKCU, RunKey);
    wxString value;
    ASSERT_TRUE(run.QueryValue("CalyraWeather", value));
    // The quotes matter because of the space in "Program Files": without them the path could be
    // cut there.
    EXPECT_EQ("\"C:\\Program Files\\CalyraWeather\\CalyraWeather.exe\" --minimized", value);

    EXPECT_TRUE(Autostart::Disable());
    EXPECT_FALSE(Autostart::IsEnabled());
    EXPECT_TRUE(Autostart::Disable()) << "nothing to remove is no failure";
}

#endif

// StartArguments takes the whole command line, program name included, and returns what the
// autostart entry passes on: --minimized once, whether given or not, then the settings file as two
// separate arguments. A relative file is resolved now, because a start at login may happen in
// another working folder.
TEST(Autostart, StartArgumentsCarryTheSettingsFileMadeAbsolute)
{
    ScratchFolder folder;
    // Makes the scratch folder the one that "station 1.ini" is resolved against. Declared after
    // it, so destroyed before it.
    WorkingFolderChange working(folder.Path());
    const wxString station = wxFileName(folder.Path(), "station 1.ini").GetFullPath();
    const struct {
        const char* what;
        std::vector<wxString> commandLine;
        std::vector<wxString> expected;
    } cases[] = {
        { "no options", { "CalyraWeather" }, { "--minimized" } },
        { "already minimised", { "CalyraWeather", "--minimized" }, { "--minimized" } },
        { "settings file, relative", { "CalyraWeather", "--config", "station 1.ini" },
            { "--minimized", "--config", station } },
        { "settings file with =", { "CalyraWeather", "--minimized", "--config=station 1.ini" },
            { "--minimized", "--config", station } },
        { "settings file, absolute", { "CalyraWeather", "--config", station },
            { "--minimized", "--config", station } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxArrayString commandLine;
        for (const wxString& argument : c.commandLine)
            commandLine.Add(argument);
        const wxArrayString arguments = Autostart::StartArguments(commandLine);
        // Copied into a vector so that GoogleTest compares the elements and prints them on a
        // failure.
        EXPECT_EQ(c.expected, std::vector<wxString>(arguments.begin(), arguments.end()));
    }
}

namespace {

struct EntryNameCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* configFile;
    // Only the start is given, because a part that tells equal file names apart follows it when a
    // settings file is named.
    const char* desktopName; // the XDG entry's file name starts so
    const char* runValue; // the Run value's name starts so
};

// The desktop name drops the extension and puts one underscore for each character it cannot hold:
// "Estación 1" gives "Estaci_n_1", with a single one for the two-byte "ó". The Run name keeps the
// file name as it is. For the Windows path the desktop prefix stops at the dash, so the test does
// not settle what follows there.
const EntryNameCase kEntryNameCases[] = {
    // Existing installs keep their entry.
    { "UsersOwnStore", "", "com.calyrasoft.CalyraWeather", "CalyraWeather" },
    { "ConfigFile", "/srv/radio/station.ini", "com.calyrasoft.CalyraWeather-station-",
        "CalyraWeather - station.ini - " },
    { "OddCharactersInTheName", "/srv/radio/Estación 1.ini",
        "com.calyrasoft.CalyraWeather-Estaci_n_1-", "CalyraWeather - Estación 1.ini - " },
    { "WindowsPath", "C:\\Radio\\Station.ini", "com.calyrasoft.CalyraWeather-",
        "CalyraWeather - Station.ini - " },
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const EntryNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class EntryNames : public ::testing::TestWithParam<EntryNameCase> { };

} // namespace

TEST_P(EntryNames, NameTheStore)
{
    const EntryNameCase& c = GetParam();
    // The table's literals are UTF-8; a conversion by the current locale could garble "Estación"
    // before the name is made.
    const wxString desktop = Autostart::DesktopEntryName(wxString::FromUTF8(c.configFile));
    const wxString run = Autostart::RunValueName(wxString::FromUTF8(c.configFile));
    EXPECT_TRUE(desktop.StartsWith(c.desktopName)) << desktop;
    EXPECT_TRUE(run.StartsWith(wxString::FromUTF8(c.runValue))) << run;
    // For the user's own store the prefixes are the full names: the starts checked above would let
    // a stray suffix through.
    if (*c.configFile == '\0') {
        EXPECT_EQ(c.desktopName, desktop);
        EXPECT_EQ(c.runValue, run);
    }
    // A desktop entry's file name: letters, digits, '.', '-' and '_' only.
    EXPECT_EQ(wxString::npos,
        desktop.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_"))
        << desktop;
}

// The empty first argument leaves the suite without a prefix, and the function names the tests by
// case, as in EntryNames.NameTheStore/ConfigFile, instead of by number.
INSTANTIATE_TEST_SUITE_P(, EntryNames, ::testing::ValuesIn(kEntryNameCases),
    [](const ::testing::TestParamInfo<EntryNameCase>& info) { return info.param.name; });

// The readable part of both names is the same here, "station", so the difference must come from
// the folder. If the names were equal, enabling one store would overwrite the other's entry.
TEST(Autostart, SameFileNameInTwoFoldersGivesTwoEntries)
{
    EXPECT_NE(Autostart::DesktopEntryName("/srv/a/station.ini"),
        Autostart::DesktopEntryName("/srv/b/station.ini"));
    EXPECT_NE(Autostart::RunValueName("C:\\A\\station.ini"),
        Autostart::RunValueName("C:\\B\\station.ini"));
    // Windows paths are the same file whatever the case of their folders.
    EXPECT_EQ(Autostart::RunValueName("C:\\Radio\\Station.ini"),
        Autostart::RunValueName("c:\\RADIO\\Station.ini"));
}

// Without --config the result is empty, which the naming functions take as the user's own store.
TEST(Autostart, ConfigFileOfTheCommandLine)
{
    wxArrayString plain;
    plain.Add("CalyraWeather");
    plain.Add("--minimized");
    EXPECT_EQ(wxString(), Autostart::ConfigFileOf(plain));
    wxArrayString named(plain);
#ifdef _WIN32
    // Absolute in the platform's own form, so the same text is expected back whether or not the
    // path is made absolute. A path without a drive would not be absolute on Windows.
    const wxString file = "C:\\Radio\\b.ini";
#else
    const wxString file = "/srv/radio/b.ini";
#endif
    named.Add("--config=" + file);
    EXPECT_EQ(file, Autostart::ConfigFileOf(named));
}

#ifndef __WINDOWS__

// Ticking the box for store B neither replaces nor shows A's entry, and the
// user's own store keeps its own.
TEST(Autostart, EachStoreHasItsOwnEntry)
{
    ScratchFolder config;
    ScopedEnv xdg("XDG_CONFIG_HOME", config.Path());
    const wxString storeA = "/srv/radio/a/station.ini";
    const wxString storeB = "/srv/radio/b/station.ini";
    // The store is passed only inside the arguments, so Enable has to find it there to choose the
    // entry's file; IsEnabled and Disable are told it directly.
    const auto argumentsFor = [](const wxString& store) {
        wxArrayString arguments;
        arguments.Add("--minimized");
        arguments.Add("--config");
        arguments.Add(store);
        return arguments;
    };

    ASSERT_TRUE(Autostart::Enable("/usr/bin/calyraweather", argumentsFor(storeA)));
    EXPECT_TRUE(Autostart::IsEnabled(storeA));
    EXPECT_FALSE(Autostart::IsEnabled(storeB)) << "B's dialog must not show A's entry";
    // No argument means the user's own store, which must not be taken as enabled because A is.
    EXPECT_FALSE(Autostart::IsEnabled());

    ASSERT_TRUE(Autostart::Enable("/usr/bin/calyraweather", argumentsFor(storeB)));
    // Three entries now stand side by side: A's, B's and the user's own.
    ASSERT_TRUE(Autostart::Enable("/usr/bin/calyraweather", "--minimized"));
    EXPECT_TRUE(Autostart::IsEnabled(storeA)) << "B's entry must not replace A's";
    EXPECT_TRUE(Autostart::IsEnabled(storeB));
    EXPECT_NE(Autostart::EntryPath(storeA), Autostart::EntryPath(storeB));
    const std::string textB = ReadBytes(Autostart::EntryPath(storeB));
    // The name carries the settings file, so the entry can be told from the one of the user's own
    // store in a list of autostart programs.
    EXPECT_NE(std::string::npos, textB.find("\nName=CalyraWeather (station.ini)\n")) << textB;
    // The line break straight after the path shows that it ends the line, unquoted since nothing
    // in it requires quotes.
    EXPECT_NE(std::string::npos, textB.find("--config /srv/radio/b/station.ini\n")) << textB;
    EXPECT_EQ(0,
        std::system(
            ("desktop-file-validate '" + Utf8(Autostart::EntryPath(storeB)) + "' >/dev/null 2>&1")
                .c_str()));

    // Removing the middle one of the three must leave the other two in place, the user's own
    // included.
    ASSERT_TRUE(Autostart::Disable(storeB));
    EXPECT_FALSE(Autostart::IsEnabled(storeB));
    EXPECT_TRUE(Autostart::IsEnabled(storeA));
    EXPECT_TRUE(Autostart::IsEnabled());
}

#endif
