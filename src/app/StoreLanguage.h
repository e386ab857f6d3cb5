#pragma once

#include <wx/string.h>

// The language "the system's language" (general/lang=0) meant, kept per
// settings store. cron and some service managers start the runner with no
// LANG at all, a C locale: that run takes the language the window or a
// runner last resolved from a real locale on the same store, so that the
// same settings write the same decimal separator and the same words.
namespace StoreLanguage {

// True when the messages locale the environment gives is C or POSIX (or
// none): LC_ALL, else LC_MESSAGES, else LANG, as the C library reads them.
// Never on Windows, where the language is the system's, not a variable's.
bool IsNeutralLocale();

// The file that keeps it for a store, in `folder` (the state folder beside
// the log and the last successes): "system-language-<hash>.txt".
wxString FilePath(const wxString& storeIdentity, const wxString& folder);

// The canonical name kept for the store ("es_ES"), or empty when none is
// kept or the file holds nothing that looks like one.
wxString Recall(const wxString& storeIdentity, const wxString& folder);

// Keeps the canonical name for the store, replacing the file in one step.
// False when it could not be written (nothing else is lost).
bool Remember(const wxString& storeIdentity, const wxString& canonicalName, const wxString& folder);

} // namespace StoreLanguage
