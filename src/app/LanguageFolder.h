#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// The interface languages installed in the "Lang" folder of a program
// folder. Languages are numbered as wxWidgets 3.1.3 numbered them, which is
// how the settings store them.
class LanguageFolder {
public:
    // baseFolder: the folder that holds the executable and "Lang".
    explicit LanguageFolder(const wxString& baseFolder);

    // Appends the installed languages in the order of their numbers, each
    // catalogue once (under the first number that names it), then
    // "English", which needs no catalogue and is always last. The shipped
    // languages are named in their own language ("Español", "Català").
    void GetLanguages(wxArrayString& names, std::vector<int>& ids) const;

    // True when Lang/<canonicalName>/ holds both messages.mo and wxstd.mo.
    bool HasLanguage(const wxString& canonicalName) const;

private:
    wxString m_baseFolder;
};

// A language as its speakers name it, without country or sort order:
// "Español" for es_ES, "Euskara" for eu_ES, "English" for en_US. The
// shipped languages have their own names; another takes the framework's
// native description (else its English one) up to any bracket.
wxString OwnLanguageName(
    const wxString& canonicalName, const wxString& nativeDescription, const wxString& description);
