/*
 * Checks the command-line parser by running a table of argument lists through Parse and comparing
 * the resulting options, printed text and exit status. Each row becomes one parameterised test
 * that turns its words into a null-terminated wide argv, as a real program start would supply. A
 * row that should run is compared field by field, while help, version and error rows are judged by
 * action, exit status and a piece of the text. A separate test covers the print template, which
 * must come through character for character.
 */
#include "app/CommandLine.h"

#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CommandLine::Action;
using CommandLine::Program;
using CommandLine::RunnerMode;

// One command line and what must come of it. The fields mode, minimized and usesIni are compared
// only when action is Run, so in help, version and error rows their None and false values are
// fillers that assert nothing.
struct Case {
    const char* name;
    Program program;
    // The words after the program name; the test puts that name in front itself.
    std::vector<const char*> args; // "@INI" stands for an existing INI file
    Action action;
    RunnerMode mode;
    bool minimized;
    bool usesIni; // configFile is the INI file's full path
    // An empty string is found at position 0 of every text, so "" passes the search without
    // proving anything. Rows with action Run have their text compared with "" separately.
    const char* inText; // found in the printed text; "" for none
};

// The names become GoogleTest test names, so a new row needs a unique one made of ASCII letters,
// digits or underscores. Where two options clash, the searched text is one that the message has to
// name: "--stations=61 --once" must mention "--regions", for example.
const Case kCases[] = {
    { "WindowPlain", Program::Window, {}, Action::Run, RunnerMode::None, false, false, "" },
    { "WindowMinimized", Program::Window, { "--minimized" }, Action::Run, RunnerMode::None, true,
        false, "" },
    { "WindowConfig", Program::Window, { "--config", "@INI" }, Action::Run, RunnerMode::None, false,
        true, "" },
    { "WindowConfigEquals", Program::Window, { "--minimized", "--config=@INI" }, Action::Run,
        RunnerMode::None, true, true, "" },
    { "WindowHelp", Program::Window, { "--help" }, Action::ShowHelp, RunnerMode::None, false, false,
        "--minimized" },
    { "WindowShortHelp", Program::Window, { "-h" }, Action::ShowHelp, RunnerMode::None, false,
        false, "--config" },
    { "WindowVersion", Program::Window, { "--version" }, Action::ShowVersion, RunnerMode::None,
        false, false, "CalyraWeather 1." },
    { "WindowUnknown", Program::Window, { "--bogus" }, Action::UsageError, RunnerMode::None, false,
        false, "bogus" },
    { "WindowRunnerOption", Program::Window, { "--once" }, Action::UsageError, RunnerMode::None,
        false, false, "once" },
    { "WindowStrayWord", Program::Window, { "station" }, Action::UsageError, RunnerMode::None,
        false, false, "station" },
    { "MissingConfigFile", Program::Window, { "--config", "/nonexistent/calyra.ini" },
        Action::UsageError, RunnerMode::None, false, false, "/nonexistent/calyra.ini" },
    { "ConfigIsAFolder", Program::Runner, { "--once", "--config", "/" }, Action::UsageError,
        RunnerMode::None, false, false, "does not exist" },
    { "ConfigWithoutValue", Program::Window, { "--config" }, Action::UsageError, RunnerMode::None,
        false, false, "config" },
    { "RunnerOnce", Program::Runner, { "--once" }, Action::Run, RunnerMode::Once, false, false,
        "" },
    { "RunnerWatchConfig", Program::Runner, { "--watch", "--config", "@INI" }, Action::Run,
        RunnerMode::Watch, false, true, "" },
    { "RunnerNoMode", Program::Runner, {}, Action::UsageError, RunnerMode::None, false, false,
        "--once" },
    { "RunnerBothModes", Program::Runner, { "--once", "--watch" }, Action::UsageError,
        RunnerMode::None, false, false, "--watch" },
    { "RunnerMinimized", Program::Runner, { "--once", "--minimized" }, Action::UsageError,
        RunnerMode::None, false, false, "minimized" },
    { "RunnerRegions", Program::Runner, { "--regions" }, Action::Run, RunnerMode::Regions, false,
        false, "" },
    { "RunnerStations", Program::Runner, { "--stations", "61", "--config", "@INI" }, Action::Run,
        RunnerMode::Stations, false, true, "" },
    { "RunnerStationsWithoutRegion", Program::Runner, { "--stations" }, Action::UsageError,
        RunnerMode::None, false, false, "stations" },
    { "RunnerStationsAndOnce", Program::Runner, { "--stations=61", "--once" }, Action::UsageError,
        RunnerMode::None, false, false, "--regions" },
    { "RunnerMunicipalities", Program::Runner, { "--municipalities", "Alcalá" }, Action::Run,
        RunnerMode::Municipalities, false, false, "" },
    { "RunnerMunicipalitiesBlank", Program::Runner, { "--municipalities", "  " },
        Action::UsageError, RunnerMode::None, false, false, "--municipalities" },
    { "RunnerMunicipalitiesAndRegions", Program::Runner, { "--municipalities=28", "--regions" },
        Action::UsageError, RunnerMode::None, false, false, "--municipalities" },
    { "RunnerWarnings", Program::Runner, { "--warnings", "--config", "@INI" }, Action::Run,
        RunnerMode::Warnings, false, true, "" },
    { "RunnerWarningsAndOnce", Program::Runner, { "--warnings", "--once" }, Action::UsageError,
        RunnerMode::None, false, false, "--warnings" },
    { "RunnerWarningsWithPrint", Program::Runner, { "--warnings", "--print", "{warnings}" },
        Action::UsageError, RunnerMode::None, false, false, "--print" },
    { "RunnerHelpNamesMunicipalitiesValue", Program::Runner, { "--help" }, Action::ShowHelp,
        RunnerMode::None, false, false, "[--municipalities TEXT]" },
    { "RunnerHelp", Program::Runner, { "--help" }, Action::ShowHelp, RunnerMode::None, false, false,
        "Exit status" },
    { "RunnerHelpWinsOverMistake", Program::Runner, { "--help", "--watch" }, Action::ShowHelp,
        RunnerMode::None, false, false, "--once" },
    { "RunnerOncePrint", Program::Runner, { "--once", "--print", "{spoken}" }, Action::Run,
        RunnerMode::Once, false, false, "" },
    { "RunnerWatchPrint", Program::Runner, { "--watch", "--print={spoken}" }, Action::UsageError,
        RunnerMode::None, false, false, "--print" },
    { "RunnerPrintWithoutTemplate", Program::Runner, { "--once", "--print" }, Action::UsageError,
        RunnerMode::None, false, false, "print" },
    { "RunnerHelpNamesPrintValue", Program::Runner, { "--help" }, Action::ShowHelp,
        RunnerMode::None, false, false, "[--print TEMPLATE]" },
    { "RunnerVersion", Program::Runner, { "--version" }, Action::ShowVersion, RunnerMode::None,
        false, false, "CalyraWeather 1." },
};

// Test names and failure messages show the case by its name.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Carries no state of its own; each row gets a fresh instance and builds its files and argv in the
// test body.
class CommandLineTable : public testing::TestWithParam<Case> { };

TEST_P(CommandLineTable, Parses)
{
    const Case& c = GetParam();
    // The INI file is written for every row, even those that never name it, so that the expected
    // path is at hand for the configFile comparison.
    ScratchFolder folder;
    const wxString ini = folder.Write("station.ini", "[city]\nstation=Almería\n");

    // The first word stands for argv[0], which the parser is given but which is not an option.
    std::vector<wxString> words { "CalyraWeather" };
    for (const char* arg : c.args) {
        // The table's literals are UTF-8 and one of them, "Alcalá", is not plain ASCII, so the
        // conversion is spelled out.
        wxString word = wxString::FromUTF8(arg);
        // The marker is replaced inside the word, so both "@INI" alone and "--config=@INI" end up
        // with the full path.
        word.Replace("@INI", ini);
        words.push_back(word);
    }
    // These pointers lead into the strings held by words. They are taken only once words is
    // complete, because a later push_back could move the strings and leave the pointers dangling;
    // words must also outlive the Parse call.
    std::vector<const wxChar*> argv;
    for (const wxString& word : words)
        argv.push_back(word.wc_str());
    // The closing null is not part of the count passed to Parse. WindowConfigEquals has three
    // words, so argc is 3 while argv holds four entries.
    argv.push_back(nullptr);

    const CommandLine::Options options
        = CommandLine::Parse(c.program, static_cast<int>(words.size()), argv.data());

    EXPECT_EQ(c.action, options.action);
    // Only a usage error gives exit status 2; asking for help or the version counts as success and
    // gives 0, just as a normal run does.
    EXPECT_EQ(c.action == Action::UsageError ? 2 : 0, CommandLine::ExitStatus(options));
    if (c.action == Action::Run) {
        EXPECT_EQ(c.mode, options.mode);
        EXPECT_EQ(c.minimized, options.minimized);
        // Without an INI file the path must be empty, which also proves that no default path is
        // filled in at this stage.
        EXPECT_EQ(c.usesIni ? ini : wxString(), options.configFile);
        EXPECT_EQ("", options.text);
        // The expected region is fixed here and not in the table, so a new Stations row that runs
        // with another number needs a change on this line. Every other mode must leave the region
        // empty.
        EXPECT_EQ(c.mode == RunnerMode::Stations ? "61" : "", options.region);
        // The same holds for the search text: "Alcalá" is what a running Municipalities row must
        // give, and other modes must leave it empty.
        EXPECT_EQ(wxString::FromUTF8(c.mode == RunnerMode::Municipalities ? "Alcalá" : ""),
            options.search);
    }
    EXPECT_NE(wxNOT_FOUND, options.text.Find(wxString::FromUTF8(c.inText))) << options.text;
    if (c.action == Action::UsageError) { // points to the help
        EXPECT_NE(wxNOT_FOUND, options.text.Find("--help")) << options.text;
    }
}

// The empty prefix keeps the suite name short, and the lambda replaces the running index in each
// test name with the row's own name.
INSTANTIATE_TEST_SUITE_P(, CommandLineTable, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CommandLinePrint, KeepsTheTemplateTextAsGiven)
{
    // Braces, doubled braces, a line break and a non-ASCII sign are all things a parser might
    // expand, trim or convert; none of that may happen here.
    const wxString text = wxString::FromUTF8("{location}: {temperature} \u00b0C\n{{x}}");
    // The third entry points into text, so text has to stay alive and unchanged until Parse
    // returns. The option's value comes before "--once" to show that the order of options does not
    // matter.
    const wxChar* argv[]
        = { wxS("calyraweather-cli"), wxS("--print"), text.wc_str(), wxS("--once"), nullptr };
    const CommandLine::Options options = CommandLine::Parse(Program::Runner, 4, argv);
    // Stops here if parsing failed, with the parser's own message as the reason, since the
    // template checks would then say nothing useful.
    ASSERT_EQ(Action::Run, options.action) << options.text;
    EXPECT_TRUE(options.print);
    EXPECT_EQ(text, options.printTemplate);

    // The print flag must be off when the option is absent, so a caller can tell that case apart
    // without looking at the template.
    const wxChar* plain[] = { wxS("calyraweather-cli"), wxS("--once"), nullptr };
    EXPECT_FALSE(CommandLine::Parse(Program::Runner, 2, plain).print);
}

} // namespace
