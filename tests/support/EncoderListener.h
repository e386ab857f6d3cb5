#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// A TCP or UDP listener on 127.0.0.1 standing in for an RDS encoder: it
// keeps every byte it gets and, unless silent, answers each TCP connection
// or datagram with `reply`. Ended by the destructor.
class EncoderListener {
public:
    enum class Kind { Tcp, Udp };
    enum class Manner {
        Answers, // reads the command line, answers, closes
        Silent, // reads and keeps the connection open, never answering
    };

    EncoderListener(Kind kind, Manner manner, std::string reply = "OK\r\n");
    ~EncoderListener();
    EncoderListener(const EncoderListener&) = delete;
    EncoderListener& operator=(const EncoderListener&) = delete;

    int Port() const { return m_port; }
    // Everything received so far, every connection's or datagram's bytes in turn.
    std::string Received();
    // Waits up to `timeoutMs` for at least `size` bytes.
    std::string WaitFor(std::size_t size, int timeoutMs);
    int Connections() const { return m_connections.load(); }

private:
    void Serve();

    Kind m_kind;
    Manner m_manner;
    std::string m_reply;
    std::intptr_t m_socket;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::mutex m_mutex;
    std::string m_received;
    std::thread m_thread;
};

// A loopback port that nothing listens on: a connection there is refused.
int ClosedLoopbackPort();
