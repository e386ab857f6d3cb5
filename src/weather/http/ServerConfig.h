#pragma once

#include <wx/string.h>

class wxConfigBase;

// Where the agency's server is, and the way there. Kept in the settings
// store beside the user's options; the options dialog's Connection page
// edits it, so a station can point the program at a local mirror.
struct ServerConfig {
    wxString url = "https://www.aemet.es"; // scheme, host and optional port
    wxString caFile; // extra CA bundle; empty: the system's
    // Empty: the system's proxy; "none": no proxy; else the proxy's address,
    // whose credentials, if any, are never shown.
    wxString proxy;

    // Reads "server/url", "server/caFile" and "server/proxy" when present.
    void Load(wxConfigBase* config);
    // Writes each key that the store already holds or whose value is not
    // the default, so a store that never named the server stays as it was.
    void Save(wxConfigBase* config) const;

    bool operator==(const ServerConfig& other) const
    {
        return url == other.url && caFile == other.caFile && proxy == other.proxy;
    }
    bool operator!=(const ServerConfig& other) const { return !(*this == other); }
};
