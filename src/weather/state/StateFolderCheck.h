#pragma once

#include <wx/string.h>

// The state folder keeps what lasts across runs: the last good values of
// each station, the OpenData pause, the source memory, the forecasts, the
// log. A file or a dangling link in its place keeps nothing, and must be
// said rather than go unnoticed.
enum class StateFolderState {
    Usable, // a folder, or nothing yet (made when first written)
    NotAFolder, // a file or something else stands there
    DanglingLink, // a link to nothing
};

// Judges the folder (the state folder when empty) without creating it.
StateFolderState CheckStateFolder(const wxString& folder = wxString());

// The warning for the user (translated): names the folder and what is
// lost. Empty for a usable folder.
wxString StateFolderText(StateFolderState state, const wxString& folder);
// The same for the log, untranslated; empty for a usable folder.
wxString StateFolderLogLine(StateFolderState state, const wxString& folder);
