#pragma once

#include <wx/string.h>

// Stored settings number interface languages as wxWidgets 3.1.3 did. Later
// versions renumbered their table (in 3.2, 57 is Aymara, not English), so the
// program keeps the old table and maps an old number to today's entry through
// the canonical name ("es_ES") that both tables share.
struct LegacyLanguage {
    int id;
    const char* enumName;
    const char* canonicalName; // empty for a few entries
    const char* description; // English, as the old table had it
};

namespace LegacyLanguages {
inline constexpr int Default = 0; // the system's default language
inline constexpr int English = 57;
inline constexpr int EnglishUS = 59;
inline constexpr int FirstListed = 1;
inline constexpr int LastListed = 234;

// The old table's entry, or nullptr when the number has none (0, 1, 235,
// anything out of range).
const LegacyLanguage* Find(int id);

// The current wxLanguage for a stored number: wxLANGUAGE_DEFAULT for 0,
// wxLANGUAGE_UNKNOWN when there is no entry or no current language with the
// same canonical name.
int ToCurrent(int legacyId);

// Canonical name of a stored number ("es_ES"), empty when unknown.
wxString CanonicalName(int legacyId);
} // namespace LegacyLanguages
