#pragma once

#include <wx/string.h>

#include <string>

// Which proxy a request goes through. server/proxy: empty means the
// system's (the environment's http_proxy, https_proxy, all_proxy and
// no_proxy; on Windows first the user's proxy settings), "none" means
// straight to the server, anything else is the proxy's address.
struct ProxyRoute {
    std::string
        address; // libcurl's form, "host:port" or "scheme://[user:pass@]host:port"; empty: none
    std::string noProxy; // hosts that bypass it, comma separated (libcurl's NO_PROXY form)
    // Where the address came from, for messages: "server/proxy", the
    // environment variable's name (http_proxy...), or "windows" for the
    // user's proxy settings. Empty without a proxy.
    std::string origin;
};

// The route for an address of this scheme ("http" or "https").
ProxyRoute ChooseProxy(const wxString& setting, const std::string& scheme);

// The system's route for the scheme.
ProxyRoute SystemProxy(const std::string& scheme);

// Whether a request to host goes past the proxy: host is one of the list's
// names, or ends in ".name"; "*" names every host.
bool BypassesProxy(const std::string& noProxy, const std::string& host);

// The same route as given by the environment variables alone.
ProxyRoute EnvironmentProxy(const std::string& scheme);
