#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// One entry of the region catalogue: the code the agency's server accepts
// and the name shown to the user.
struct Region {
    wxString code;
    wxString name;
};

// "regions.ini" in the executable's folder.
wxString RegionCataloguePath();

// Reads the entries of the catalogue's root group, sorted by code without
// regard to letter case; entries inside sections are ignored. Values have
// environment variables expanded. A missing or unreadable file gives an
// empty list. The file is never written.
std::vector<Region> ReadRegionCatalogue(const wxString& path = RegionCataloguePath());

// The same from the catalogue's bytes.
std::vector<Region> RegionsFromBytes(const std::string& bytes);

// Why the catalogue gives no region, for the user (translated): that it
// cannot be read as text (bytes that fit no encoding, such as a UTF-16 mark
// before an odd number of bytes), or that it is missing or empty. `name` is
// how the message names the file.
wxString RegionCatalogueProblem(const wxString& path, const wxString& name);

// The name of the region in the region file's named address
// ("comunidad-de-madrid"), from the catalogue's [address] section; the code
// is matched without regard to letter case. Empty when none is given or the
// catalogue cannot be read.
wxString RegionAddressName(const wxString& code, const wxString& path = RegionCataloguePath());
wxString RegionAddressNameFromBytes(const wxString& code, const std::string& bytes);
