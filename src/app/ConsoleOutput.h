#pragma once

#include <wx/string.h>

#include <cstdio>

// Writes a line of text (a line end is added) so every console shows it
// right: on Windows a console gets it through WriteConsoleW, whatever its
// code page, and a pipe or a file gets UTF-8; elsewhere it is UTF-8. The
// stream is flushed, so a journal or a pipe sees each line as it happens.
void WriteConsoleLine(std::FILE* stream, const wxString& line);
