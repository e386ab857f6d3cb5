#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Starting the program when the user logs in. The state lives where the
// desktop looks for it, not in the settings: on Linux an XDG autostart entry
// ($XDG_CONFIG_HOME/autostart, default ~/.config/autostart), on Windows a
// value under HKCU\Software\Microsoft\Windows\CurrentVersion\Run. One
// entry per settings store: configFile is the store's --config file
// (absolute), empty for the user's own store, whose entry has the plain
// program name, so it stays the same file wherever that store lives.
namespace Autostart {

// True when the store's entry exists and the desktop would run it.
bool IsEnabled(const wxString& configFile = wxString());

// Writes the user's store's entry that runs the executable with the extra
// arguments (already quoted where needed, e.g. "--minimized"). Replaces the
// store's entry if there is one: one store, one entry.
// workingFolder: where the started program runs, so that relative paths in
// the settings mean what they mean now (Linux only; Windows has no place for
// it in the entry). Empty: the desktop's choice, usually the home folder.
bool Enable(const wxString& executable, const wxString& extraArgs,
    const wxString& workingFolder = wxString());

// The same with each argument quoted as the platform's command line needs;
// the entry is the one of the store that the arguments name with --config.
bool Enable(const wxString& executable, const wxArrayString& arguments,
    const wxString& workingFolder = wxString());

// The arguments a copy started with the system needs, given this copy's
// command line (argv[0] first): --minimized, and the settings file that this
// copy uses (--config FILE, FILE made absolute) so that it starts the same.
wxArrayString StartArguments(const wxArrayString& commandLine);

// The settings file that a command line (or a list of arguments) names with
// --config FILE or --config=FILE, made absolute; empty when none.
wxString ConfigFileOf(const wxArrayString& commandLine);

// Removes the store's entry; true when none is left.
bool Disable(const wxString& configFile = wxString());

// The entry's names, for each platform (both built everywhere, for tests).
// A --config store's name holds its file's name, for people, and a hash of
// its whole path, so that two station.ini in two folders differ.
// The XDG entry's file name without ".desktop".
wxString DesktopEntryName(const wxString& configFile);
// The desktop entry's Name=, as the session's autostart list shows it.
wxString DesktopEntryTitle(const wxString& configFile);
// The Run value's name; Windows paths compare without case.
wxString RunValueName(const wxString& configFile);

#ifndef __WINDOWS__
// Full path of the store's autostart entry, whether it exists or not.
wxString EntryPath(const wxString& configFile = wxString());

// The Exec= value running the executable: the path always quoted, each
// argument quoted when it holds a reserved character, and the characters
// that the desktop entry format reserves escaped.
wxString ExecLine(const wxString& executable, const wxArrayString& arguments);
#else
// One argument as CommandLineToArgvW reads it back.
wxString QuotedArgument(const wxString& argument);
#endif

} // namespace Autostart
