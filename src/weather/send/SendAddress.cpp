/*
 * Converts between the address a user types and its parts: scheme, host, port and mount.
 * ParseSendAddress matches the scheme, splits host from port, then applies the rules of that
 * scheme, since encoders and Icecast differ in what they need. Shown goes the other way and uses
 * the same table of prefixes, so both directions agree.
 */
#include "weather/send/SendAddress.h"

#include <charconv>

namespace {

struct SchemeName {
    const char* prefix;
    SendScheme scheme;
};
const SchemeName kSchemes[] = {
    { "tcp://", SendScheme::Tcp },
    { "udp://", SendScheme::Udp },
    { "icecast://", SendScheme::Icecast },
    { "icecasts://", SendScheme::Icecasts },
};

const char* PrefixOf(SendScheme scheme)
{
    for (const SchemeName& name : kSchemes) {
        if (name.scheme == scheme)
            return name.prefix;
    }
    return "";
}

// The whole text must be digits in range: "80a" leaves a rest, empty text is an error, and 70000
// fits an int but is over the limit. `port` may be changed even when this returns false.
bool ReadPort(const std::string& text, int& port)
{
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, port);
    return error == std::errc() && rest == end && port >= 1 && port <= 65535;
}

} // namespace

wxString SendAddress::Shown() const
{
    // A colon in the host can only be IPv6, so the brackets come back to keep it apart from the
    // port.
    const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return wxString::FromUTF8(PrefixOf(scheme) + shownHost + ":" + std::to_string(port) + mount);
}

bool ParseSendAddress(const wxString& setting, SendAddress& address)
{
    const std::string text = setting.Strip(wxString::both).utf8_string();
    SendAddress parsed;
    std::string rest;
    bool known = false;
    for (const SchemeName& name : kSchemes) {
        const std::string prefix = name.prefix;
        if (text.size() > prefix.size()
            && wxString::FromUTF8(text.substr(0, prefix.size())).Lower() == prefix) {
            parsed.scheme = name.scheme;
            rest = text.substr(prefix.size());
            known = true;
            break;
        }
    }
    if (!known)
        return false;
    const std::size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos)
        parsed.mount = rest.substr(slash);
    if (authority.find('@') != std::string::npos || authority.empty())
        return false;
    std::string portText;
    // "[::1]:8000" gives host "::1" and port text "8000"; without brackets the first colon would
    // end the host.
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos)
            return false;
        parsed.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return false;
            portText = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.find(':');
        parsed.host = authority.substr(0, colon);
        if (colon != std::string::npos)
            portText = authority.substr(colon + 1);
    }
    if (parsed.host.empty())
        return false;
    // The cast keeps bytes of non-ASCII names above the space; as a signed char they would be
    // negative and refused.
    for (const char c : parsed.host) {
        if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#')
            return false;
    }
    if (parsed.IsEncoder()) {
        // An encoder has no path and no usual port.
        if (!parsed.mount.empty() || !ReadPort(portText, parsed.port))
            return false;
    } else {
        // "host:/live" also gets 8000, as its port text is empty too.
        if (portText.empty())
            parsed.port = 8000;
        else if (!ReadPort(portText, parsed.port))
            return false;
        if (parsed.mount.size() < 2 || parsed.mount.find_first_of("?# ") != std::string::npos)
            return false;
    }
    // Written only here, so a refused setting leaves the caller's address untouched.
    address = parsed;
    return true;
}
