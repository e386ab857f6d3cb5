#pragma once

#include <wx/string.h>

// The options of the window program and of the headless runner, parsed the
// same way by both before anything else happens (no display needed), so that
// --help, --version and a mistake never open a window or touch a file.
namespace CommandLine {

enum class Program { Window, Runner };

enum class Action {
    Run, // go on with the options below
    ShowHelp, // print `text` and exit 0
    ShowVersion, // print `text` and exit 0
    UsageError, // print `text` and exit UsageExitStatus
};

enum class RunnerMode {
    None,
    Once, // one update
    Watch, // updates until stopped
    Regions, // lists the region catalogue's codes and names
    Stations, // lists a region's station names, downloaded
    Municipalities, // lists the towns of the municipality list that match a text
    Warnings, // prints the agency's warnings that count for every station
    Quit, // asks the copy running on the settings to close
};

inline constexpr int UsageExitStatus = 2;
// Another copy holds the same settings (both programs).
inline constexpr int AlreadyRunningExitStatus = 4;

struct Options {
    Action action = Action::Run;
    bool minimized = false; // window: start in the tray
    bool quit = false; // both: ask the copy running on the settings to close, then exit
    wxString configFile; // absolute path of an INI settings file; empty: the default store
    RunnerMode mode = RunnerMode::None;
    wxString region; // Stations: the region's code
    wxString search; // Municipalities: what to look for, a name or a code's first digits
    bool print = false; // runner with --once: print this template's text
    wxString printTemplate; // template text, as given (not a file name)
    wxString text; // help, version or the error, ready to print
};

// argv[0] is the program's name. Unknown options, a missing value, a
// --config file that does not exist, and for the runner anything other than
// exactly one of --once, --watch, --regions, --stations, --municipalities
// and --warnings,
// or --print without --once, are usage errors.
Options Parse(Program program, int argc, const wxChar* const* argv);

// 0 for help and version, UsageExitStatus for an error, 0 for Run.
int ExitStatus(const Options& options);

// Prints help and version on standard output and errors on standard error
// (a message box for the window program on Windows, which has no console).
void Print(Program program, const Options& options);

// "CalyraWeather 1.0.0.0".
wxString VersionText();

} // namespace CommandLine
