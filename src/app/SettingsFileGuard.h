#pragma once

#include <string>

// Whether the framework's INI reader (wxFileConfig) can read a settings file
// with these bytes without tripping over them. It asserts on a key that is
// empty and on a group header that occurs twice, and it reads characters
// outside Unicode that it cannot write back; a file that does not decode, or
// that holds a NUL character, is no settings file either. Such a file is
// damaged: it is set aside before the reader sees it.
bool IsSoundSettingsFile(const std::string& bytes);
