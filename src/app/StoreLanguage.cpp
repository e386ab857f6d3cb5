#include "app/StoreLanguage.h"

#include "app/FileBytes.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstdint>
#include <string>

namespace StoreLanguage {

namespace {

// "es_ES", "eu", "sr_RS@latin": letters, digits, '_' and '@' only, so that a
// damaged file never names something else.
bool LooksLikeCanonicalName(const wxString& name)
{
    if (name.empty() || name.length() > 32)
        return false;
    for (const wxUniChar c : name) {
        const auto v = c.GetValue();
        const bool plain = (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z')
            || (v >= '0' && v <= '9') || v == '_' || v == '@';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

bool IsNeutralLocale()
{
#ifdef __WINDOWS__
    return false; // the user's language comes from the system, never from LANG
#else
    // The first set one wins, as in the C library.
    wxString name;
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (wxGetEnv(variable, &name) && !name.empty())
            break;
        name.clear();
    }
    const wxString language = name.BeforeFirst('.');
    return name.empty() || name == "C" || name == "POSIX" || language == "C";
#endif
}

wxString FilePath(const wxString& storeIdentity, const wxString& folder)
{
    // FNV-1a, 64 bits, as the last successes name their files.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : storeIdentity.utf8_string()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return wxFileName(folder,
        wxString::Format("system-language-%016llx.txt", static_cast<unsigned long long>(hash)))
        .GetFullPath();
}

wxString Recall(const wxString& storeIdentity, const wxString& folder)
{
    std::string bytes;
    if (!ReadFileBytes(FilePath(storeIdentity, folder), bytes) || bytes.size() > 256)
        return wxString();
    const wxString name = wxString::FromUTF8(bytes.data(), bytes.size()).Strip(wxString::both);
    return LooksLikeCanonicalName(name) ? name : wxString();
}

bool Remember(const wxString& storeIdentity, const wxString& canonicalName, const wxString& folder)
{
    if (!LooksLikeCanonicalName(canonicalName))
        return false;
    if (Recall(storeIdentity, folder) == canonicalName)
        return true; // nothing to write at every start
    wxLogNull quiet; // a state folder that cannot be written is no reason for a message
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return false;
    // wxTempFile writes beside the file and renames it over in one step.
    wxTempFile file(FilePath(storeIdentity, folder));
    return file.IsOpened() && file.Write(canonicalName + "\n") && file.Commit();
}

} // namespace StoreLanguage
