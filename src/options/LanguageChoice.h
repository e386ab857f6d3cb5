#pragma once

#include <vector>

class wxChoice;
class wxWindow;

// Creates the choice of installed interface languages beside the executable
// and fills ids with the language number of each entry, in the same order.
// Nothing is selected.
wxChoice* CreateLanguageChoice(wxWindow* parent, std::vector<int>& ids);
