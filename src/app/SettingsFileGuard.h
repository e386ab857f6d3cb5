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
//
// The reader also takes a backslash in a value as an escape ("\\" for one
// backslash, "\n" for a line break) and drops one before any other
// character, so "C:\Radio\weather.ini" written by hand would lose its
// backslashes. A value with such a backslash is read as written, every
// backslash kept; a value whose every backslash forms an escape is read with
// the escapes undone, as the program writes its own, unless one stands for a
// control character (as in "C:\new.ini"), which no setting holds: that
// value is not read and the issue names its key.

struct SettingsFileIssue {
    enum class Kind {
        RepeatedGroup, // `line` repeats the group of `firstLine`
        EmptyKey, // `line` has no key before its '='
        NotText, // `line` does not decode in the file's encoding
        NulCharacter, // `line` holds a NUL character
        ControlEscape, // the value of `key` holds `sequence`, such as "\n"
    };
    Kind kind = Kind::NotText;
    std::size_t line = 0; // 1-based
    std::size_t firstLine = 0; // RepeatedGroup: where the group first occurs
    wxString group; // RepeatedGroup: the header as written
    wxString key; // ControlEscape: group and key, "export/file"
    wxString sequence; // ControlEscape: the escape as written
};

struct SettingsFileCheck {
    enum class Verdict {
        Sound, // the reader takes it as it is
        Mended, // read `mended` instead; `issues` says what was mended, if
                // anything more than backslashes meant as written
        Unreadable, // not text; `issues` holds the first problem
    };
    Verdict verdict = Verdict::Sound;
    wxString mended; // Mended: the file's text with each group once, no
                     // empty key, backslashes as the reader takes them
    std::vector<SettingsFileIssue> issues;
};

SettingsFileCheck CheckSettingsFile(const std::string& bytes);

// Whether the reader takes the bytes as they are.
bool IsSoundSettingsFile(const std::string& bytes);
