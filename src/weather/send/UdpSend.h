#pragma once

#include "weather/send/SendReply.h"

#include <string>

// udp://: one datagram with the command line. A reply or a refusal (the
// port is closed) that comes within `limits.reply` is taken, but none is
// waited for longer: an encoder need not answer over UDP.
SendReply SendOverUdp(
    const std::string& host, int port, const std::string& bytes, const SendLimits& limits);
