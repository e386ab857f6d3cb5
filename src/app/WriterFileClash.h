#pragma once

#include "app/Settings.h"

#include <wx/string.h>

#include <optional>

// Every file the settings make the program write (each station's export
// file when its export is on, each output's file) must be its own: two
// writers on one file would put one town's values in another's file, or a
// template's text over the export. Paths are compared as the update writes
// them, resolved: "../" and symbolic links followed.

// One writer of a file, as the store names it: the group and its key.
struct FileWriterName {
    wxString group; // "export", "station2", "output1"
    wxString key; // "file", "exportFile"

    wxString Text() const { return "[" + group + "] " + key; } // "[station2] exportFile"
};

struct WriterFileClash {
    FileWriterName first;
    FileWriterName second;
    wxString file; // as the second one names it, resolved against the data folder
};

// True when both paths name one file: the same path once resolved, or one
// existing file reached by two names.
bool IsSameFile(const wxString& one, const wxString& other);

// The first pair of writers, in the store's order, that would write one
// file; none when every file is its own.
std::optional<WriterFileClash> FindWriterFileClash(const Settings& settings);

// Why the settings are refused (translated): names both groups and the file.
wxString WriterFileClashText(const WriterFileClash& clash);
