#include "app/LegacyLanguages.h"

#include <wx/intl.h>

#include <iterator>
#include <map>
#include <string>

namespace {

const LegacyLanguage kTable[] = {
#include "app/LegacyLanguageTable.inc"
};

// Today's language for each canonical name. Built once; lookups by exact
// name avoid wxLocale::FindLanguageInfo, which also matches descriptions
// ("yi" would find Yi instead of Yiddish).
const std::map<std::string, int>& CurrentByCanonicalName()
{
    static const std::map<std::string, int> byName = [] {
        std::map<std::string, int> names;
        for (int lang = wxLANGUAGE_UNKNOWN + 1; lang < wxLANGUAGE_USER_DEFINED; ++lang) {
            const wxLanguageInfo* info = wxLocale::GetLanguageInfo(lang);
            if (info && !info->CanonicalName.empty())
                names.emplace(info->CanonicalName.utf8_string(), lang); // first row wins
        }
        return names;
    }();
    return byName;
}

} // namespace

namespace LegacyLanguages {

const LegacyLanguage* Find(int id)
{
    if (id < 0 || id >= static_cast<int>(std::size(kTable)))
        return nullptr;
    const LegacyLanguage& entry = kTable[id];
    if (entry.description[0] == '\0')
        return nullptr; // DEFAULT, UNKNOWN and USER_DEFINED have no entry
    return &entry;
}

int ToCurrent(int legacyId)
{
    if (legacyId == Default)
        return wxLANGUAGE_DEFAULT;
    const LegacyLanguage* entry = Find(legacyId);
    if (!entry || entry->canonicalName[0] == '\0')
        return wxLANGUAGE_UNKNOWN;
    const auto& byName = CurrentByCanonicalName();
    auto it = byName.find(entry->canonicalName);
    return it == byName.end() ? int(wxLANGUAGE_UNKNOWN) : it->second;
}

wxString CanonicalName(int legacyId)
{
    const LegacyLanguage* entry = Find(legacyId);
    return entry ? wxString::FromUTF8(entry->canonicalName) : wxString();
}

} // namespace LegacyLanguages
