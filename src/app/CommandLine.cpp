#include "app/CommandLine.h"

#include "app/AppPaths.h"
#include "app/ConsoleOutput.h"
#include "app/Localisation.h"
#include "app/ProgramVersion.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgout.h>
#include <wx/translation.h>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#endif

#include <cstdio>
#include <iterator>
#include <vector>

namespace CommandLine {
namespace {

// Collects what the parser would print, so the caller decides where it goes.
class CapturedOutput : public wxMessageOutput {
public:
    CapturedOutput()
        : m_previous(wxMessageOutput::Set(this))
    {
    }
    ~CapturedOutput() override { wxMessageOutput::Set(m_previous); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    void Output(const wxString& text) override { m_text += text; }
    const wxString& Text() const { return m_text; }

private:
    wxMessageOutput* m_previous;
    wxString m_text;
};

// The command line is read before the settings, so before their language:
// help and errors speak the user's own language (from the system) while no
// catalogue is loaded yet.
class SystemLanguageTexts {
public:
    SystemLanguageTexts()
    {
        if (wxTranslations::Get())
            return; // already set up: keep it
        Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->AddStdCatalog();
        translations->AddCatalog(Localisation::CatalogDomain, wxLANGUAGE_ENGLISH_US);
        m_owned = true;
    }
    ~SystemLanguageTexts()
    {
        if (m_owned)
            wxTranslations::Set(nullptr); // the program sets its own up later
    }
    SystemLanguageTexts(const SystemLanguageTexts&) = delete;
    SystemLanguageTexts& operator=(const SystemLanguageTexts&) = delete;

private:
    bool m_owned = false;
};

// The parser's own messages. The framework's catalogue words some of them
// wrongly (its Spanish reads "long option" as "long integer"); the
// program's catalogue is searched before it, so ours are the ones shown.
// Listed only to be extracted for translation.
[[maybe_unused]] const char* const kParserMessages[] = {
    // TRANSLATORS: the command line; %s is the option as typed, with its
    // dashes, e.g. --bogus
    wxTRANSLATE("Unknown long option '%s'"),
    // TRANSLATORS: the command line; %s is the option as typed, e.g. -x
    wxTRANSLATE("Unknown option '%s'"),
    // TRANSLATORS: the command line; %s is an option such as config
    wxTRANSLATE("Option '%s' requires a value."),
    // TRANSLATORS: the command line; %s is an option such as config
    wxTRANSLATE("Separator expected after the option '%s'."),
    // TRANSLATORS: the command line; %s is an option such as once
    wxTRANSLATE("Unexpected characters following option '%s'."),
    // TRANSLATORS: the command line; %s is an option, as in --once-
    wxTRANSLATE("Option '%s' can't be negated"),
    // TRANSLATORS: the command line; %s is a word given without an option
    wxTRANSLATE("Unexpected parameter '%s'"),
    // TRANSLATORS: the command line; %s is an option such as config
    wxTRANSLATE("The value for the option '%s' must be specified."),
    // TRANSLATORS: the help's first line; %s is the program's name and its
    // options
    wxTRANSLATE("Usage: %s"),
};

void Describe(wxCmdLineParser& parser, Program program)
{
    parser.AddSwitch("h", "help", _("show this help and exit"), wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch("", "version", _("show the version and exit"));
    // TRANSLATORS: FILE is the placeholder of the --config option's value.
    parser.AddOption(
        "", "config", _("use the INI settings file FILE instead of the user's settings"));
    // TRANSLATORS: help of --quit
    parser.AddSwitch("", "quit",
        _("ask the copy running with these settings to close, wait up to 10 seconds and exit "
          "(status 0 once none runs, 1 if it did not close)"));
    if (program == Program::Window) {
        parser.AddSwitch(
            "", "minimized", _("start in the system tray (minimised where there is none)"));
        return;
    }
    parser.AddSwitch("", "once", _("run one update, write the export file and exit"));
    parser.AddSwitch("", "watch", _("keep updating on the timer until stopped"));
    // TRANSLATORS: help of the --print option; TEMPLATE is its value. Keep
    // "--once" and "{spoken}" unchanged
    parser.AddOption("", "print",
        _("with --once, print TEMPLATE filled with the values instead of the outcome line; "
          "TEMPLATE is template text such as '{spoken}', not a file name"));
    // TRANSLATORS: help of --regions: the codes that city/region takes
    parser.AddSwitch("", "regions", _("list the region codes and names, then exit"));
    // TRANSLATORS: help of --stations REGION; REGION stays untranslated
    parser.AddOption("", "stations", _("download and list the station names of REGION, then exit"));
    // TRANSLATORS: help of --municipalities TEXT; TEXT stays untranslated
    parser.AddOption("", "municipalities",
        _("list the codes and names of the municipalities whose name holds TEXT (accents and case "
          "ignored) or whose code starts with it, then exit"));
    // TRANSLATORS: help of --warnings
    parser.AddSwitch("", "warnings",
        _("print the agency's warnings that count for every station, one a line, then exit "
          "(exit status 1 when those of any station could not be checked)"));
    parser.AddUsageText("\n"
        + wxString(_("Exit status of --once: 0 data, 1 failed download or no data, "
                     "2 usage error, 3 export file not written, "
                     "4 already running with these settings.")));
}

Options Error(const wxString& programName, const wxString& message)
{
    Options options;
    options.action = Action::UsageError;
    // TRANSLATORS: %s is the program's name, e.g. "calyraweather-cli".
    options.text = message + "\n"
        + wxString::Format(_("Try '%s --help' for more information."), programName);
    return options;
}

wxString ProgramName(Program program)
{
    return program == Program::Window ? "calyraweather" : "calyraweather-cli";
}

} // namespace

wxString VersionText()
{
    return "CalyraWeather " + ProgramVersion();
}

Options Parse(Program program, int argc, const wxChar* const* argv)
{
    const SystemLanguageTexts texts;
    const wxString programName = ProgramName(program);
    wxCmdLineParser parser;
    // The program's name in the usage text is the one users type, whatever
    // the executable is called.
    wxArrayString args;
    args.Add(programName);
    for (int i = 1; i < argc; ++i)
        args.Add(argv[i]);
    std::vector<wxChar*> raw;
    std::vector<wxString> keep(args.begin(), args.end());
    for (wxString& arg : keep)
        raw.push_back(const_cast<wxChar*>(arg.wc_str()));
    raw.push_back(nullptr);
    parser.SetCmdLine(static_cast<int>(keep.size()), raw.data());
    Describe(parser, program);

    CapturedOutput output;
    const int result = parser.Parse(false);
    Options options;
    if (result == -1) {
        options.action = Action::ShowHelp;
        options.text = parser.GetUsageString();
        // The name the option's description uses, as wide as what it replaces
        // so the columns stay aligned.
        // The framework names the value by its type, translated.
        for (const wxString& type : { wxString("<str>"), "<" + wxGetTranslation("str") + ">" }) {
            options.text.Replace("--print=" + type, "--print=TEMPLATE");
            options.text.Replace("--print " + type, "--print TEMPLATE");
            options.text.Replace("--config=" + type, "--config=FILE ");
            options.text.Replace("--config " + type, "--config FILE");
            options.text.Replace("--stations=" + type, "--stations=REGION ");
            options.text.Replace("--stations " + type, "--stations REGION");
            options.text.Replace("--municipalities=" + type, "--municipalities=TEXT ");
            options.text.Replace("--municipalities " + type, "--municipalities TEXT");
        }
        return options;
    }
    if (result != 0)
        return Error(programName, output.Text().Strip(wxString::both));

    if (parser.Found("version")) {
        options.action = Action::ShowVersion;
        options.text = VersionText();
        return options;
    }

    wxString config;
    if (parser.Found("config", &config)) {
        wxFileName file(config);
        file.MakeAbsolute();
        if (config.empty() || !file.FileExists())
            // TRANSLATORS: %s is the path given after --config.
            return Error(
                programName, wxString::Format(_("The settings file '%s' does not exist."), config));
        if (!file.IsFileReadable())
            // TRANSLATORS: %s is the path given after --config.
            return Error(
                programName, wxString::Format(_("The settings file '%s' cannot be read."), config));
        options.configFile = file.GetFullPath();
    }

    options.quit = parser.Found("quit");
    if (program == Program::Window) {
        options.minimized = parser.Found("minimized");
        return options;
    }
    wxString region;
    const bool stations = parser.Found("stations", &region);
    const bool municipalities = parser.Found("municipalities", &options.search);
    const RunnerMode modes[] = { RunnerMode::Once, RunnerMode::Watch, RunnerMode::Regions,
        RunnerMode::Stations, RunnerMode::Municipalities, RunnerMode::Warnings, RunnerMode::Quit };
    const bool found[] = { parser.Found("once"), parser.Found("watch"), parser.Found("regions"),
        stations, municipalities, parser.Found("warnings"), options.quit };
    int count = 0;
    for (size_t i = 0; i < std::size(modes); ++i) {
        if (found[i]) {
            options.mode = modes[i];
            ++count;
        }
    }
    if (count != 1) {
        options.mode = RunnerMode::None;
        return Error(programName,
            _("Give exactly one of --once, --watch, --quit, --regions, --stations, "
              "--municipalities and --warnings."));
    }
    if (stations && region.empty())
        // TRANSLATORS: --stations needs a region code, as --regions lists them
        return Error(programName, _("Give a region code after --stations (see --regions)."));
    if (municipalities && options.search.Strip(wxString::both).empty())
        // TRANSLATORS: --municipalities needs a town's name or the first digits of its code
        return Error(
            programName, _("Give part of a town's name or of its code after --municipalities."));
    options.region = region;
    options.print = parser.Found("print", &options.printTemplate);
    if (options.print && options.mode != RunnerMode::Once)
        return Error(programName, _("--print works with --once only."));
    return options;
}

int ExitStatus(const Options& options)
{
    return options.action == Action::UsageError ? UsageExitStatus : 0;
}

void Print(Program program, const Options& options)
{
    if (options.text.empty())
        return;
#ifdef __WINDOWS__
    if (program == Program::Window) {
        // A window program has no console to print to. The title is the
        // product's name as it is spelled, not one made from the file name.
        const bool error = options.action == Action::UsageError;
        ::MessageBoxW(nullptr, options.text.wc_str(), L"CalyraWeather",
            MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
        return;
    }
#else
    (void)program;
#endif
    WriteConsoleLine(options.action == Action::UsageError ? stderr : stdout, options.text);
}

} // namespace CommandLine
