#pragma once

#include <wx/string.h>

#include <vector>

class wxChoice;
class wxWindow;

// Creates the choice of interface languages: "System language" first (number
// 0, the operating system's language), then the languages installed beside
// the executable, English last. Fills ids with the language number of each
// entry, in the same order. Nothing is selected.
wxChoice* CreateLanguageChoice(wxWindow* parent, std::vector<int>& ids);

// The name to list for a stored language number that the choice lacks (its
// catalogue was removed, say), so that it can stay selected.
wxString UnlistedLanguageName(int storedLanguage);
