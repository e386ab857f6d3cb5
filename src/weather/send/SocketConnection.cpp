#include "weather/send/SocketConnection.h"

#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
using Handle = SOCKET;
const Handle kNoSocket = INVALID_SOCKET;
int LastError()
{
    return WSAGetLastError();
}
bool IsRefused(int error)
{
    return error == WSAECONNREFUSED || error == WSAECONNRESET;
}
bool InProgress(int error)
{
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
}
bool WouldBlock(int error)
{
    return error == WSAEWOULDBLOCK;
}
void CloseHandle(Handle s)
{
    closesocket(s);
}
bool SetNonBlocking(Handle s)
{
    u_long on = 1;
    return ioctlsocket(s, FIONBIO, &on) == 0;
}
// Winsock wants its start-up once per process; libcurl's does not count
// for a program that never starts it.
void StartSockets()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    });
}
const int kSendFlags = 0;
#else
using Handle = int;
const Handle kNoSocket = -1;
int LastError()
{
    return errno;
}
bool IsRefused(int error)
{
    return error == ECONNREFUSED || error == ECONNRESET;
}
bool InProgress(int error)
{
    return error == EINPROGRESS;
}
bool WouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}
void CloseHandle(Handle s)
{
    ::close(s);
}
bool SetNonBlocking(Handle s)
{
    const int flags = fcntl(s, F_GETFL, 0);
    return flags >= 0 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0
        && fcntl(s, F_SETFD, FD_CLOEXEC) == 0;
}
void StartSockets()
{
}
#ifdef MSG_NOSIGNAL
const int kSendFlags = MSG_NOSIGNAL; // a closed peer is an error, not a signal
#else
const int kSendFlags = 0;
#endif
#endif

// Waits until the socket can be written (or read); false on time-out.
bool WaitFor(Handle s, bool write, SocketConnection::Clock::time_point until)
{
    const auto left = std::max(std::chrono::milliseconds(0),
        std::chrono::duration_cast<std::chrono::milliseconds>(
            until - SocketConnection::Clock::now()));
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    fd_set failed;
    FD_ZERO(&failed);
    FD_SET(s, &failed); // Winsock reports a refused connect here
    timeval wait {};
    wait.tv_sec = static_cast<long>(left.count() / 1000);
    wait.tv_usec = static_cast<long>((left.count() % 1000) * 1000);
    const int ready = select(
        static_cast<int>(s + 1), write ? nullptr : &set, write ? &set : nullptr, &failed, &wait);
    return ready > 0;
}

int PendingError(Handle s)
{
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
        return LastError();
    return error;
}

wxString Refused(const std::string& host, int port)
{
    // TRANSLATORS: why a text was not sent; %s is the host, %d the port
    return wxString::Format(
        _("%s refused the connection on port %d"), wxString::FromUTF8(host), port);
}

wxString NoAnswer(const std::string& host)
{
    // TRANSLATORS: why a text was not sent; %s is the host
    return wxString::Format(_("%s did not answer in time"), wxString::FromUTF8(host));
}

wxString Broken(const std::string& host, int error)
{
    // TRANSLATORS: why a text was not sent; %s is the host, %d the
    // system's error number
    return wxString::Format(
        _("the connection to %s failed (error %d)"), wxString::FromUTF8(host), error);
}

} // namespace

SocketConnection::~SocketConnection()
{
    Close();
}

void SocketConnection::Close()
{
    if (m_socket != -1)
        CloseHandle(static_cast<Handle>(m_socket));
    m_socket = -1;
}

bool SocketConnection::Connect(
    const std::string& host, int port, bool datagram, Clock::time_point deadline, wxString& problem)
{
    StartSockets();
    Close();
    m_datagram = datagram;
    m_host = host;
    m_port = port;
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = datagram ? SOCK_DGRAM : SOCK_STREAM;
    addrinfo* found = nullptr;
    // The name service has no time-out of its own; a name that cannot be
    // looked up fails here, a slow one is bounded by the system's resolver.
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        // TRANSLATORS: why a text was not sent; %s is the host's name
        problem = wxString::Format(_("the host %s was not found"), wxString::FromUTF8(host));
        return false;
    }
    int lastError = 0;
    bool refused = false;
    for (addrinfo* at = found; at; at = at->ai_next) {
        const Handle s = socket(at->ai_family, at->ai_socktype, at->ai_protocol);
        if (s == kNoSocket) {
            lastError = LastError();
            continue;
        }
        if (!SetNonBlocking(s)) {
            lastError = LastError();
            CloseHandle(s);
            continue;
        }
        int result = connect(s, at->ai_addr, static_cast<int>(at->ai_addrlen));
        int error = result == 0 ? 0 : LastError();
        if (result != 0 && InProgress(error)) {
            if (!WaitFor(s, true, deadline)) {
                CloseHandle(s);
                freeaddrinfo(found);
                problem = NoAnswer(host);
                return false;
            }
            error = PendingError(s);
        }
        if (error == 0) {
            m_socket = static_cast<std::intptr_t>(s);
            freeaddrinfo(found);
            return true;
        }
        refused = refused || IsRefused(error);
        lastError = error;
        CloseHandle(s);
    }
    freeaddrinfo(found);
    problem = refused ? Refused(host, port) : Broken(host, lastError);
    return false;
}

bool SocketConnection::SendAll(
    const std::string& bytes, Clock::time_point deadline, wxString& problem)
{
    const Handle s = static_cast<Handle>(m_socket);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto sent
            = send(s, bytes.data() + done, static_cast<int>(bytes.size() - done), kSendFlags);
        if (sent > 0) {
            done += static_cast<std::size_t>(sent);
            continue;
        }
        const int error = LastError();
        if (sent < 0 && WouldBlock(error)) {
            if (!WaitFor(s, true, deadline)) {
                problem = NoAnswer(m_host);
                return false;
            }
            continue;
        }
        problem = IsRefused(error) ? Refused(m_host, m_port) : Broken(m_host, error);
        return false;
    }
    return true;
}

bool SocketConnection::Receive(std::string& data, Clock::time_point until, wxString& problem)
{
    const Handle s = static_cast<Handle>(m_socket);
    char buffer[1024];
    while (Clock::now() < until) {
        if (!WaitFor(s, false, until))
            return true;
        const auto got = recv(s, buffer, sizeof buffer, 0);
        if (got > 0) {
            data.append(buffer, static_cast<std::size_t>(got));
            // A datagram, a whole line or a screenful is the answer.
            if (m_datagram || data.back() == '\n' || data.size() >= 4096)
                return true;
            continue;
        }
        if (got == 0)
            return true; // the peer closed: its answer is complete
        const int error = LastError();
        if (WouldBlock(error))
            continue;
        problem = IsRefused(error) ? Refused(m_host, m_port) : Broken(m_host, error);
        return false;
    }
    return true;
}
