/*
 * Wraps one TCP socket behind the same calls on POSIX and Winsock. The handle is stored as an
 * integer, which keeps platform headers out of the class declaration, and kNoSocket marks the
 * closed state. ReadLine receives in blocks and keeps what follows a line in m_pending for the
 * next call; Close drops both the handle and those bytes.
 */
#include "support/LoopbackSocket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using SocketHandle = SOCKET;
const SocketHandle kNoSocket = INVALID_SOCKET;
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
using SocketHandle = int;
const SocketHandle kNoSocket = -1;
#endif

#include <cstring>

namespace {

SocketHandle Handle(std::intptr_t value)
{
    return static_cast<SocketHandle>(value);
}

#ifdef _WIN32
// Winsock counts its users; the first use starts it.
bool StartSockets()
{
    // Initialised once, on the first call; a failed start is remembered and not tried again.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
#endif

// Waits until the socket has something to read.
bool WaitReadable(SocketHandle socket, int timeoutMs)
{
#ifdef _WIN32
    WSAPOLLFD readable {};
    readable.fd = socket;
    readable.events = POLLRDNORM;
    return WSAPoll(&readable, 1, timeoutMs) > 0;
#else
    pollfd readable { socket, POLLIN, 0 };
    // Also true when the peer has closed, and the recv that follows then returns 0. A time-out (0)
    // and an error (negative) both give false.
    return poll(&readable, 1, timeoutMs) > 0;
#endif
}

} // namespace

LoopbackSocket::LoopbackSocket()
    : m_socket(static_cast<std::intptr_t>(kNoSocket))
{
}

LoopbackSocket::~LoopbackSocket()
{
    Close();
}

bool LoopbackSocket::IsConnected() const
{
    return Handle(m_socket) != kNoSocket;
}

void LoopbackSocket::Close()
{
    if (!IsConnected())
        return;
#ifdef _WIN32
    closesocket(Handle(m_socket));
#else
    close(Handle(m_socket));
#endif
    m_socket = static_cast<std::intptr_t>(kNoSocket);
    m_pending.clear();
}

bool LoopbackSocket::Connect(int port)
{
    // Drops an older connection with its unread bytes, so that they cannot be taken for replies on
    // the new one.
    Close();
#ifdef _WIN32
    if (!StartSockets())
        return false;
#endif
    const SocketHandle s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == kNoSocket)
        return false;
    // Stored before connecting, so that Close can release the handle if connect fails.
    m_socket = static_cast<std::intptr_t>(s);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return false;
    }
    return true;
}

bool LoopbackSocket::SendAll(const std::string& bytes)
{
    std::size_t done = 0;
    // send may take only a part: if 4 of 10 bytes go out, the next round starts at offset 4 with 6
    // left.
    while (IsConnected() && done < bytes.size()) {
#ifdef _WIN32
        const int n
            = send(Handle(m_socket), bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
#else
        const ssize_t n = send(Handle(m_socket), bytes.data() + done, bytes.size() - done,
            MSG_NOSIGNAL); // a dead server must fail a test, not end the run
#endif
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return done == bytes.size();
}

bool LoopbackSocket::ReadLine(std::string& line, int timeoutMs)
{
    while (IsConnected()) {
        // Buffered lines come first: after "ok\n12\n" arrives in one block, this call gives "ok"
        // and the next gives "12" without touching the socket.
        const auto newline = m_pending.find('\n');
        if (newline != std::string::npos) {
            line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            return true;
        }
        // A time-out leaves the socket open and a half-received line in m_pending, so a later call
        // can carry on with it.
        if (!WaitReadable(Handle(m_socket), timeoutMs))
            return false;
        char buffer[65536];
        const auto n = recv(Handle(m_socket), buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
    return false;
}
