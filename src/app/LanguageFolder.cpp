#include "app/LanguageFolder.h"

#include "app/AppPaths.h"
#include "app/LegacyLanguages.h"

#include <wx/filename.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// The shipped languages as their speakers name them, so a user who cannot
// read the interface's language still finds their own. Others keep the
// table's English name.
wxString ListedName(const LegacyLanguage& language)
{
    static const struct {
        const char* canonical;
        const char* name;
    } ownNames[] = {
        { "es_ES", "Español" },
        { "ca_ES", "Català" },
        { "eu_ES", "Euskara" },
        { "gl_ES", "Galego" },
    };
    for (const auto& own : ownNames) {
        if (std::strcmp(own.canonical, language.canonicalName) == 0)
            return wxString::FromUTF8(own.name);
    }
    return wxString::FromUTF8(language.description);
}

} // namespace

wxString OwnLanguageName(
    const wxString& canonicalName, const wxString& nativeDescription, const wxString& description)
{
    const wxString language = canonicalName.BeforeFirst('_').BeforeFirst('@');
    static const struct {
        const char* language;
        const char* name;
    } ownNames[] = {
        { "es", "Español" },
        { "ca", "Català" },
        { "eu", "Euskara" },
        { "gl", "Galego" },
        { "en", "English" },
    };
    for (const auto& own : ownNames) {
        if (language == own.language)
            return wxString::FromUTF8(own.name);
    }
    wxString name = (nativeDescription.empty() ? description : nativeDescription)
                        .BeforeFirst('(')
                        .Strip(wxString::both);
    if (!name.empty())
        name[0] = wxToupper(name[0]);
    return name;
}

LanguageFolder::LanguageFolder(const wxString& baseFolder)
    : m_baseFolder(baseFolder)
{
}

void LanguageFolder::GetLanguages(wxArrayString& names, std::vector<int>& ids) const
{
    std::set<std::string> listed; // one entry per catalogue: the first number that names it
    for (int id = LegacyLanguages::FirstListed; id <= LegacyLanguages::LastListed; ++id) {
        const LegacyLanguage* language = LegacyLanguages::Find(id);
        if (!language || id == LegacyLanguages::English)
            continue;
        if (listed.count(language->canonicalName))
            continue; // "Spanish (Modern)" is Spanish again
        if (HasLanguage(wxString::FromUTF8(language->canonicalName))) {
            names.Add(ListedName(*language));
            ids.push_back(id);
            listed.insert(language->canonicalName);
        }
    }
    names.Add("English");
    ids.push_back(LegacyLanguages::English);
}

bool LanguageFolder::HasLanguage(const wxString& canonicalName) const
{
    // A few table entries have no canonical name; they have no folder either.
    if (canonicalName.empty())
        return false;
    wxFileName catalogue(AppPaths::CatalogFolder(m_baseFolder), "messages.mo");
    catalogue.AppendDir(canonicalName);
    if (!catalogue.FileExists())
        return false;
    catalogue.SetFullName("wxstd.mo");
    return catalogue.FileExists();
}
