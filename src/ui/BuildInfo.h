#pragma once

#include <wx/string.h>

// The maker's details, fixed when the program is built (CMake cache
// variables CALYRA_COMPANY and CALYRA_WEBSITE).
namespace BuildInfo {
inline wxString Company()
{
    return wxString::FromUTF8(CALYRA_COMPANY);
}
inline wxString WebSite()
{
    return wxString::FromUTF8(CALYRA_WEBSITE);
}
} // namespace BuildInfo
