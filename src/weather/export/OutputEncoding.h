#pragma once

#include <wx/string.h>

#include <string>

// Rds: the character set RDS encoders put on air (see RdsCharacters.h);
// Ascii: plain ASCII, accents dropped.
enum class OutputEncoding { Utf8, Utf8Bom, Windows1252, Rds, Ascii };
enum class OutputLineEnd { CrLf, Lf };

// The settings' names: "utf-8", "utf-8-bom", "windows-1252", "rds", "ascii";
// "crlf", "lf".
// False for any other name, `out` unchanged.
bool OutputEncodingFromName(const wxString& name, OutputEncoding& out);
bool OutputLineEndFromName(const wxString& name, OutputLineEnd& out);

struct EncodedOutput {
    std::string bytes;
    // Some character has no byte in the encoding and was written as "?":
    // the caller says so once in its log.
    bool replacedCharacters = false;
    // The text would exceed kMaxOutputBytes: `bytes` is empty and nothing
    // is to be written.
    bool tooLarge = false;
};

// The text as the file's bytes. Every line end (CR LF, LF or a lone CR)
// becomes `lineEnd`.
EncodedOutput EncodeOutput(
    const std::u32string& text, OutputEncoding encoding, OutputLineEnd lineEnd);
