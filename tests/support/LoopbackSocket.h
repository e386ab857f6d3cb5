#pragma once

#include <cstdint>
#include <string>

// A TCP connection to a port on 127.0.0.1, read line by line: the control
// channel to the loopback server. Plain sockets on POSIX, Winsock on Windows.
class LoopbackSocket {
public:
    LoopbackSocket();
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    bool Connect(int port);
    bool IsConnected() const;
    void Close();
    bool SendAll(const std::string& bytes);
    // The next line without its "\n"; false on time-out or end of stream.
    bool ReadLine(std::string& line, int timeoutMs);

private:
    std::intptr_t m_socket;
    std::string m_pending; // read beyond the last line
};
