#pragma once

#include <wx/string.h>

// The project's version as the build sets it ("1.0.0.0"): what --version,
// the about box and the Windows version block all say.
wxString ProgramVersion();
