#include "weather/send/TcpSend.h"

#include "weather/send/SocketConnection.h"

#include <algorithm>

SendReply SendOverTcp(
    const std::string& host, int port, const std::string& bytes, const SendLimits& limits)
{
    using Clock = SocketConnection::Clock;
    const Clock::time_point deadline = Clock::now() + limits.total;
    SendReply result;
    SocketConnection connection;
    if (!connection.Connect(host, port, false, deadline, result.problem)
        || !connection.SendAll(bytes, deadline, result.problem))
        return result;
    result.sent = true;
    // The text is with the encoder; a reply is only logged, and a refusal
    // that comes now means it was dropped.
    const Clock::time_point until = std::min(deadline, Clock::now() + limits.reply);
    if (!connection.Receive(result.reply, until, result.problem))
        result.sent = false;
    return result;
}
