/*
 * Runs a small loopback server on its own thread, so that a test can send to it and then look at
 * what arrived. The constructor binds a free port and starts Serve, which polls in short steps,
 * stores the bytes under a mutex and replies as the manner says. The test's thread reads them
 * through Received or WaitFor. The destructor stops the loop and joins the thread before it closes
 * the listening socket.
 */
#include "support/EncoderListener.h"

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

#include <chrono>
#include <vector>

namespace {

#ifdef _WIN32
void StartSockets()
{
    // Winsock must be started before the first socket call; the static does it once, however many
    // sockets follow.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}
void CloseSocket(SocketHandle s)
{
    closesocket(s);
}
#else
void StartSockets()
{
}
void CloseSocket(SocketHandle s)
{
    ::close(s);
}
#endif

// A timeout and a poll error both give false, so Serve's loops go round and look at m_stop again.
// A connection closed by its peer counts as readable, and recv then returns 0.
bool Readable(SocketHandle s, int timeoutMs)
{
#ifdef _WIN32
    WSAPOLLFD readable {};
    readable.fd = s;
    readable.events = POLLRDNORM;
    return WSAPoll(&readable, 1, timeoutMs) > 0;
#else
    pollfd readable { s, POLLIN, 0 };
    return poll(&readable, 1, timeoutMs) > 0;
#endif
}

// A socket bound to 127.0.0.1 on a free port, with the port.
SocketHandle BoundSocket(bool datagram, int& port)
{
    StartSockets();
    const SocketHandle s = socket(AF_INET, datagram ? SOCK_DGRAM : SOCK_STREAM, 0);
    if (s == kNoSocket)
        return s;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below tells which one it chose.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        CloseSocket(s);
        return kNoSocket;
    }
    port = ntohs(address.sin_port);
    return s;
}

} // namespace

EncoderListener::EncoderListener(Kind kind, Manner manner, std::string reply)
    : m_kind(kind)
    , m_manner(manner)
    , m_reply(std::move(reply))
{
    const SocketHandle s = BoundSocket(kind == Kind::Udp, m_port);
    m_socket = static_cast<std::intptr_t>(s);
    if (s == kNoSocket || (kind == Kind::Tcp && listen(s, 8) != 0)) {
        // Port 0 tells the test that set-up failed. No thread runs then, and the destructor still
        // closes the socket if there is one.
        m_port = 0;
        return;
    }
    // Started last, because Serve reads the socket, kind, manner and reply without a lock.
    m_thread = std::thread([this] { Serve(); });
}

EncoderListener::~EncoderListener()
{
    // Serve waits at most 50 ms per poll, so the join is short. Closing the socket before it would
    // pull it from under the running thread.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (static_cast<SocketHandle>(m_socket) != kNoSocket)
        CloseSocket(static_cast<SocketHandle>(m_socket));
}

std::string EncoderListener::Received()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::string EncoderListener::WaitFor(std::size_t size, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        const std::string now = Received();
        if (now.size() >= size)
            return now;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // On timeout the result may be shorter than `size`, so the caller must check what it got.
    return Received();
}

void EncoderListener::Serve()
{
    const SocketHandle listening = static_cast<SocketHandle>(m_socket);
    std::vector<SocketHandle> open; // silent connections, kept until the end
    char buffer[2048];
    while (!m_stop.load()) {
        if (!Readable(listening, 50))
            continue;
        if (m_kind == Kind::Udp) {
            sockaddr_storage from {};
            socklen_t size = sizeof from;
            const auto got = recvfrom(
                listening, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
            if (got <= 0)
                continue;
            // Counted before the bytes are stored, so a test that has seen the bytes also sees
            // their connection counted.
            ++m_connections;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_received.append(buffer, static_cast<std::size_t>(got));
            }
            if (m_manner == Manner::Answers)
                sendto(listening, m_reply.data(), static_cast<int>(m_reply.size()), 0,
                    reinterpret_cast<sockaddr*>(&from), size);
            continue;
        }
        const SocketHandle client = accept(listening, nullptr, nullptr);
        if (client == kNoSocket)
            continue;
        ++m_connections;
        // The command is one line: read up to its line end.
        std::string line;
        // TCP may deliver a command in pieces: "AB" and then "C\r\n" make one line, "ABC\r\n". The
        // loop also ends when the client closes or the listener stops.
        while (!m_stop.load() && line.find('\n') == std::string::npos) {
            if (!Readable(client, 50))
                continue;
            const auto got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            line.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Stored once reading ends, so WaitFor does not see a command that is still arriving.
            m_received += line;
        }
        if (m_manner == Manner::Silent) {
            // Closing here would end the client's wait at once; an open connection makes it run
            // into its own timeout.
            open.push_back(client);
            continue;
        }
        send(client, m_reply.data(), static_cast<int>(m_reply.size()), 0);
        CloseSocket(client);
    }
    for (const SocketHandle client : open)
        CloseSocket(client);
}

int ClosedLoopbackPort()
{
    int port = 0;
    // Bound just to learn a free port number, without listen, and released straight away. The
    // result is 0 if no socket could be bound.
    const SocketHandle s = BoundSocket(false, port);
    if (s != kNoSocket)
        CloseSocket(s);
    return port;
}
