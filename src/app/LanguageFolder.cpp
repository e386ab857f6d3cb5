#include "app/LanguageFolder.h"

#include "app/AppPaths.h"
#include "app/LegacyLanguages.h"

#include <wx/filename.h>

LanguageFolder::LanguageFolder(const wxString& baseFolder)
    : m_baseFolder(baseFolder)
{
}

void LanguageFolder::GetLanguages(wxArrayString& names, std::vector<int>& ids) const
{
    for (int id = LegacyLanguages::FirstListed; id <= LegacyLanguages::LastListed; ++id) {
        const LegacyLanguage* language = LegacyLanguages::Find(id);
        if (!language || id == LegacyLanguages::English)
            continue;
        if (HasLanguage(wxString::FromUTF8(language->canonicalName))) {
            names.Add(wxString::FromUTF8(language->description));
            ids.push_back(id);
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
