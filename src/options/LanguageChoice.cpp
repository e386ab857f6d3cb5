#include "options/LanguageChoice.h"

#include "app/AppPaths.h"
#include "app/LegacyLanguages.h"
#include "app/LanguageFolder.h"

#include <wx/choice.h>
#include <wx/intl.h>

namespace {

// "System language - Español": which language that is right now, named as
// the list names it, without country or sort order.
wxString SystemLanguageName()
{
    // TRANSLATORS: first entry of the language list: use the language of
    // the operating system
    wxString name = _("System language");
    const wxLanguageInfo* system = wxLocale::GetLanguageInfo(wxLocale::GetSystemLanguage());
    if (system) {
        const wxString own = OwnLanguageName(
            system->CanonicalName, system->DescriptionNative, system->Description);
        if (!own.empty())
            name += wxString::FromUTF8(" \u2014 ") + own;
    }
    return name;
}

} // namespace

wxChoice* CreateLanguageChoice(wxWindow* parent, std::vector<int>& ids)
{
    const LanguageFolder folder(AppPaths::ExecutableFolder());
    auto* choice = new wxChoice(parent, wxID_ANY);
    choice->Append(SystemLanguageName());
    ids.push_back(LegacyLanguages::Default);
    wxArrayString names;
    folder.GetLanguages(names, ids);
    // Language names stay in English: a user who cannot read the current
    // interface language must still find their own.
    choice->Append(names);
    return choice;
}

wxString UnlistedLanguageName(int storedLanguage)
{
    if (const LegacyLanguage* known = LegacyLanguages::Find(storedLanguage))
        return wxString::FromUTF8(known->description);
    // TRANSLATORS: a stored interface language the program does not know;
    // %d is its number
    return wxString::Format(_("Language %d"), storedLanguage);
}
