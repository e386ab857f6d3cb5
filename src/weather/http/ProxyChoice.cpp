/*
 * Decides which proxy a request of a given scheme goes through and which hosts skip it.
 * ChooseProxy lets a non-empty setting win; an empty one falls to SystemProxy, which on Windows
 * asks the user's settings first and turns to the environment when they yield no address. A route
 * is filled from one source alone, so its address, bypass list and origin never mix. BypassesProxy
 * is separate: it tests a host against such a comma-separated list.
 */
#include "weather/http/ProxyChoice.h"

#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#ifdef __WINDOWS__
#include <windows.h>
#include <winhttp.h>
#endif

namespace {

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
    // have, hence the cast.
    std::transform(text.begin(), text.end(), text.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first variable set, and its name when `name` is given.
std::string FirstSet(std::initializer_list<const char*> names, std::string* name = nullptr)
{
    for (const char* candidate : names) {
        wxString value;
        // A variable holding only blanks counts as unset, so the next name is tried.
        if (wxGetEnv(candidate, &value) && !value.Strip(wxString::both).empty()) {
            if (name)
                *name = candidate;
            return value.Strip(wxString::both).utf8_string();
        }
    }
    return std::string();
}

#ifdef __WINDOWS__

std::string Utf8Of(const wchar_t* text)
{
    return text ? wxString(text).utf8_string() : std::string();
}

// "host:port", or "http=host:port;https=host:port" per scheme.
std::string ProxyForScheme(const std::string& list, const std::string& scheme)
{
    std::string anyScheme;
    std::string entry;
    std::istringstream entries(list);
    while (std::getline(entries, entry, ';')) {
        entry = Trimmed(entry);
        const auto equals = entry.find('=');
        if (equals == std::string::npos) {
            // An entry without a scheme is only the fallback; a matching one wins even when it
            // comes later. "a:1;https=b:2" gives b:2 for https and a:1 for http.
            if (anyScheme.empty())
                anyScheme = entry;
        } else if (Lower(Trimmed(entry.substr(0, equals))) == scheme) {
            return Trimmed(entry.substr(equals + 1));
        }
    }
    return anyScheme;
}

// The bypass list in libcurl's form: "*.example.com" becomes
// ".example.com"; "<local>" (names without a dot) has no such form and is
// left out.
std::string BypassList(const std::string& list)
{
    std::string out;
    std::string entry;
    std::istringstream entries(list);
    while (std::getline(entries, entry, ';')) {
        entry = Trimmed(entry);
        if (entry.empty() || Lower(entry) == "<local>")
            continue;
        // Only the star goes; the dot stays to mark a domain suffix.
        if (entry.compare(0, 2, "*.") == 0)
            entry.erase(0, 1);
        out += (out.empty() ? "" : ",") + entry;
    }
    return out;
}

// The user's proxy settings (Internet Options). A configuration script or
// automatic detection alone gives no address: the environment decides then.
ProxyRoute WindowsUserProxy(const std::string& scheme)
{
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config = {};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config))
        return ProxyRoute();
    ProxyRoute route;
    route.address = ProxyForScheme(Utf8Of(config.lpszProxy), scheme);
    if (!route.address.empty()) {
        route.noProxy = BypassList(Utf8Of(config.lpszProxyBypass));
        route.origin = "windows";
    }
    // WinHTTP leaves these strings to the caller to free, the unused script address included. The
    // route holds its own copies by now.
    for (LPWSTR text : { config.lpszAutoConfigUrl, config.lpszProxy, config.lpszProxyBypass }) {
        if (text)
            GlobalFree(text);
    }
    return route;
}

#endif

} // namespace

ProxyRoute EnvironmentProxy(const std::string& scheme)
{
    ProxyRoute route;
    // The names libcurl reads, in its order: plain http only in lower case,
    // which a CGI program's HTTP_PROXY could not set.
    if (scheme == "http")
        route.address = FirstSet({ "http_proxy" }, &route.origin);
    else if (scheme == "https")
        route.address = FirstSet({ "https_proxy", "HTTPS_PROXY" }, &route.origin);
    // Reached with origin still empty, since FirstSet writes the name only when it finds a value.
    if (route.address.empty())
        route.address = FirstSet({ "all_proxy", "ALL_PROXY" }, &route.origin);
    if (!route.address.empty())
        route.noProxy = FirstSet({ "no_proxy", "NO_PROXY" });
    return route;
}

ProxyRoute SystemProxy(const std::string& scheme)
{
#ifdef __WINDOWS__
    const ProxyRoute user = WindowsUserProxy(scheme);
    if (!user.address.empty())
        return user;
#endif
    return EnvironmentProxy(scheme);
}

ProxyRoute ChooseProxy(const wxString& setting, const std::string& scheme)
{
    const wxString value = setting.Strip(wxString::both);
    if (value.empty())
        return SystemProxy(scheme);
    // Matched in any letter case. The empty route returned here keeps the system's proxy from
    // being consulted.
    if (value.IsSameAs("none", false))
        return ProxyRoute();
    ProxyRoute route;
    route.address = value.utf8_string();
    route.origin = "server/proxy";
    return route;
}

bool BypassesProxy(const std::string& noProxy, const std::string& host)
{
    const std::string name = Lower(host);
    std::string entry;
    std::istringstream entries(noProxy);
    while (std::getline(entries, entry, ',')) {
        entry = Lower(Trimmed(entry));
        // Without its dot, ".example.com" matches the domain itself as well as its subdomains.
        if (!entry.empty() && entry.front() == '.')
            entry.erase(0, 1);
        if (entry == "*")
            return true;
        if (entry.empty())
            continue;
        if (name == entry
            || (name.size() > entry.size()
                && name.compare(name.size() - entry.size(), entry.size(), entry) == 0
                && name[name.size() - entry.size() - 1] == '.'))
            return true;
    }
    return false;
}
