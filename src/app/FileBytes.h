#pragma once

#include <wx/string.h>

#include <string>

// Appends the bytes of a file to `bytes`, as they are on disk. False when
// the file is missing, is not a file, or cannot be read to its end.
bool ReadFileBytes(const wxString& path, std::string& bytes);
