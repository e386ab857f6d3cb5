#pragma once

#include "weather/send/SendReply.h"

#include <string>

// tcp://: connects, writes the command line, reads the reply for up to
// `limits.reply` and closes.
SendReply SendOverTcp(
    const std::string& host, int port, const std::string& bytes, const SendLimits& limits);
