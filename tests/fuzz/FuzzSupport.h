#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Shared by the fuzz targets. Sets wxBase up once, keeps its logging quiet,
// and turns a framework assertion into a crash the fuzzer reports: in the
// program an assertion is a message box, or undefined behaviour once
// assertions are off.
void FuzzSetUp();

// Stops the run with a message when a property of the code does not hold.
void FuzzCheck(bool holds, const char* what);

// A scratch file that lives as long as the process, for readers that take a
// path; rewritten by each input.
const wxString& FuzzScratchFile();
void FuzzWriteScratchFile(const std::string& bytes);
