#pragma once

#include <wx/string.h>

#include <string>

// Where an output's text is sent (the `send` setting of [outputN]).
enum class SendScheme { Tcp, Udp, Icecast, Icecasts };

struct SendAddress {
    SendScheme scheme = SendScheme::Tcp;
    std::string host; // without brackets for an IPv6 address
    int port = 0;
    std::string mount; // Icecast: "/live.mp3"

    bool IsEncoder() const { return scheme == SendScheme::Tcp || scheme == SendScheme::Udp; }
    // The address as written back: scheme, host, port and mount, never a
    // user or password.
    wxString Shown() const;
};

// Reads "tcp://host:port", "udp://host:port", "icecast://host[:port]/mount"
// (port 8000 when left out) or "icecasts://" the same over TLS. An address
// with a user or password in it is refused: they have keys of their own,
// and an address is shown in the log.
bool ParseSendAddress(const wxString& setting, SendAddress& address);
