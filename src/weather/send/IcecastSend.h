#pragma once

#include "weather/send/SendAddress.h"
#include "weather/send/SendReply.h"

#include <string>

// Who to ask and how: the admin interface of an Icecast server.
struct IcecastTarget {
    SendAddress address; // icecast:// or icecasts://
    std::string user;
    std::string password; // a secret: sent only in the Authorization header
    std::string caFile; // icecasts://: the authorities trusted; empty: the system's
};

// Sets the mount's stream title: GET /admin/metadata?mount=..&mode=updinfo
// &charset=UTF-8&song=<title> with basic authentication (without the
// charset the server reads the title as Latin-1), over HTTPS for icecasts://.
// A refused connection, a wrong user or password and a mount without a
// source each have their own reason. The whole request is bounded by
// `limits.total`.
SendReply SendToIcecast(
    const IcecastTarget& target, const std::string& titleUtf8, const SendLimits& limits);
