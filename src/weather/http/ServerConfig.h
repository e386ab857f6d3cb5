#pragma once

#include <wx/string.h>

class wxConfigBase;

// Where the agency's server is. Kept in the settings store beside the user's
// options but never shown or rewritten by the options dialog, so a station
// can point the program at a local mirror.
struct ServerConfig {
    wxString url = "https://www.aemet.es"; // scheme, host and optional port
    wxString caFile; // extra CA bundle; empty: the system's
    // Empty: the system's proxy; "none": no proxy; else the proxy's address,
    // whose credentials, if any, are never shown.
    wxString proxy;

    // Reads "server/url", "server/caFile" and "server/proxy" when present.
    void Load(wxConfigBase* config);
};
