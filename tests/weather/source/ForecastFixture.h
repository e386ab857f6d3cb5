#pragma once

#include <wx/ffile.h>

#include <string>

// The bytes of a forecast fixture of tests/data/forecast/ (see
// make_fixtures.py there); empty when it cannot be read.
inline std::string ForecastFixture(const char* name)
{
    wxFFile in(wxString(CALYRA_TEST_DATA_DIR) + "/forecast/" + name, "rb");
    std::string bytes(in.IsOpened() ? static_cast<std::size_t>(in.Length()) : 0, '\0');
    if (!bytes.empty() && in.Read(&bytes[0], bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}
