/*
 * Connects a UDP socket, writes the text and listens briefly for a reply or refusal; the outcome,
 * with any problem text, comes back in one SendReply.
 */
#include "weather/send/UdpSend.h"

#include "weather/send/SocketConnection.h"

#include <algorithm>

namespace {

// Long enough for a refusal from the same machine or network to come back.
constexpr std::chrono::milliseconds kRefusalWait { 200 };

} // namespace

SendReply SendOverUdp(
    const std::string& host, int port, const std::string& bytes, const SendLimits& limits)
{
    using Clock = SocketConnection::Clock;
    const Clock::time_point deadline = Clock::now() + limits.total;
    SendReply result;
    SocketConnection connection;
    if (!connection.Connect(host, port, true, deadline, result.problem)
        || !connection.SendAll(bytes, deadline, result.problem))
        return result;
    result.sent = true;
    const Clock::time_point until
        = std::min({ deadline, Clock::now() + limits.reply, Clock::now() + kRefusalWait });
    // Receive returns true when nothing arrives, so silence leaves the text marked as sent and
    // only a socket error takes that back.
    if (!connection.Receive(result.reply, until, result.problem))
        result.sent = false;
    return result;
}
