#include "options/LanguageChoice.h"

#include "app/AppPaths.h"
#include "options/core/LanguageFolder.h"

#include <wx/choice.h>

wxChoice* CreateLanguageChoice(wxWindow* parent, std::vector<int>& ids)
{
    const LanguageFolder folder(AppPaths::ExecutableFolder());
    auto* choice = new wxChoice(parent, wxID_ANY);
    wxArrayString names;
    folder.GetLanguages(names, ids);
    // Language names stay in English: a user who cannot read the current
    // interface language must still find their own.
    choice->Append(names);
    return choice;
}
