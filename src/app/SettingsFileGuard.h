#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

// What the framework's INI reader (wxFileConfig) would make of a settings
// file. It asserts on a key that is empty and on a group header that occurs
// twice; such lines are mended before it reads them: a repeated group is read
// as one group (later keys win, as the reader does within a group) and an
// empty key is dropped. A file that is not text (it does not decode, or
// holds characters outside Unicode that the reader cannot write back, or a
// NUL character) cannot be read at all.

struct SettingsFileIssue {
    enum class Kind {
        RepeatedGroup, // `line` repeats the group of `firstLine`
        EmptyKey,      // `line` has no key before its '='
        NotText,       // `line` does not decode in the file's encoding
        NulCharacter,  // `line` holds a NUL character
    };
    Kind kind = Kind::NotText;
    std::size_t line = 0;      // 1-based
    std::size_t firstLine = 0; // RepeatedGroup: where the group first occurs
    wxString group;            // RepeatedGroup: the header as written
};

struct SettingsFileCheck {
    enum class Verdict {
        Sound,      // the reader takes it as it is
        Mended,     // read `mended` instead; `issues` says what was mended
        Unreadable, // not text; `issues` holds the first problem
    };
    Verdict verdict = Verdict::Sound;
    wxString mended; // Mended: the file's text with each group once, no empty key
    std::vector<SettingsFileIssue> issues;
};

SettingsFileCheck CheckSettingsFile(const std::string& bytes);

// Whether the reader takes the bytes as they are.
bool IsSoundSettingsFile(const std::string& bytes);
