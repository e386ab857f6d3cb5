#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <string>

// One TCP or UDP socket to a host and port, every step bounded by a
// deadline: the small part of the socket interfaces that tcp:// and udp://
// targets need, the same on POSIX and Winsock.
class SocketConnection {
public:
    using Clock = std::chrono::steady_clock;

    SocketConnection() = default;
    ~SocketConnection();
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;

    // Resolves the host and connects (a datagram socket is bound to the
    // peer, so a refusal comes back). False with `problem` set (translated).
    bool Connect(const std::string& host, int port, bool datagram, Clock::time_point deadline,
        wxString& problem);
    bool SendAll(const std::string& bytes, Clock::time_point deadline, wxString& problem);
    // Appends what arrives until `until`, the peer closes, a line end, or
    // the first datagram; false with `problem` when the peer refused or the
    // connection broke. Nothing arriving is no failure.
    bool Receive(std::string& data, Clock::time_point until, wxString& problem);

private:
    void Close();

    std::intptr_t m_socket = -1;
    bool m_datagram = false;
    std::string m_host;
    int m_port = 0;
};
