#pragma once

#include <wx/string.h>

#include <string>

// The agency's domain: its servers redirect to each other within it, and
// OpenData's answers name data addresses in it.
extern const char* const kAgencyDomain;

// The paths and queries of the agency's files, every variable part
// percent-encoded. Each is added to the server's address.

// The region file at its plain address: ultimosdatos.csv?k=<region>...
std::string RegionFilePath(const wxString& regionCode);

// The region file at its named address, for a region whose address name is
// known: ultimosdatos_<name>_datos-horarios.csv?k=<region>...
std::string NamedRegionFilePath(const wxString& regionCode, const wxString& addressName);

// One station's own file: ultimosdatos_<code>_datos-horarios.csv?k=<region>&l=<code>...
std::string StationFilePath(const wxString& regionCode, const wxString& stationCode);

// OpenData's envelope for one station's latest conventional observations.
std::string OpenDataStationPath(const wxString& stationCode);

// Text as UTF-8 with every byte but the unreserved ones (letters, digits,
// "-", ".", "_", "~") written as %XX.
std::string PercentEncoded(const wxString& text);
