#pragma once

#include <wx/string.h>

#include <string>

// Where the agency publishes its warnings: one RSS feed a province, each
// item linking one CAP file.

// The agency's code of the autonomous community of a province (the first
// two digits of a municipality's INE code): 61 Andalucía ... 79 Melilla;
// empty for a code that is no province.
wxString WarningAreaOfProvince(const wxString& province);

// The path of the province's feed on the server, for the municipality's
// code: "/documentos_d/.../rss/CAP_AFAP6114_RSS.xml" for 14021 (Córdoba).
// Empty when the code is no municipality.
std::string WarningFeedPath(const wxString& municipality);

// A feed item's link to one CAP file, as it is fetched: by its path on the
// configured server, whatever host the link names.
struct CapLink {
    std::string path; // "/documentos_d/eltiempo/prediccion/avisos/cap/Z_CAP_..."
    wxString fileName; // Z_CAP_C_LEMM_20260830090212_AFAZ611402ATTA3119.xml
    wxString name; // the part that names the warning: AFAZ611402ATTA3119
    wxString zone; // its 6 digits: 611402
};

// Whether a link ends in ".xml" (the first item links a .tar.gz instead).
bool IsCapLink(const wxString& link);
// The CAP file a link names, or false when it is not one: another folder,
// a query, a name not in the agency's form.
bool ParseCapLink(const wxString& link, CapLink& parsed);
