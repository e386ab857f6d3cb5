#pragma once

#include "support/FixtureProcess.h"
#include "support/LoopbackSocket.h"

#include <memory>
#include <string>
#include <vector>

// The loopback server of the test suite (fixture_server.py) in a process of
// its own, on 127.0.0.1 and a free port, driven over a loopback control
// connection and ended by the destructor. The region
// code of a request picks how it answers; anything not listed gets a 200 with
// the body:
//   "no-length"            200 without Content-Length, the body ends at close
//   "status-NNN"           status NNN with the body (a 3xx adds a Location)
//   "stall-before-status"  nothing after the request (until the client closes)
//   "stall-mid-body"       the headers and the first half of the body, then nothing
//   "trickle"              the whole answer 3 bytes at a time, 100 ms apart
//   "huge"                 the body, then filler rows up to 10 MB
//   "conditional"          304 without a body when If-Modified-Since is the
//                          answer's Last-Modified header line, else 200
class TestServer {
public:
    // Certificate chain and key, PEM files.
    struct Tls {
        std::string certFile;
        std::string keyFile;
    };

    TestServer(); // plain HTTP
    explicit TestServer(const Tls& tls); // HTTPS with this certificate
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool IsRunning() const { return m_port != 0; }
    // "http://127.0.0.1:port" or "https://127.0.0.1:port".
    std::string Url() const;

    // The body of every later answer (raw bytes).
    bool SetBody(const std::string& bytes);
    // The raw bytes of the last request the server read.
    std::string LastRequest();
    int RequestCount();
    // Bytes the last answer got into the connection before it ended; waits
    // for the server to finish sending.
    long long BytesSent();

    // By the request's form (plain, named, station, envelope, data, moved,
    // forecast, other; see fixture_server.py): the mode that answers it, its body,
    // its extra header lines.
    bool Route(const std::string& form, const std::string& mode);
    bool SetBodyFor(const std::string& form, const std::string& bytes);
    // Header lines added to every later answer, CR LF between them.
    bool SetHeaders(const std::string& lines);
    bool SetHeadersFor(const std::string& form, const std::string& lines);
    // The Location of later 3xx answers.
    bool SetLocation(const std::string& url);
    // Routes, bodies and header lines by form, the Location and the list of
    // request lines back to none.
    bool Reset();
    // The first line of every request so far ("GET /path HTTP/1.0").
    std::vector<std::string> RequestLines();

private:
    void Start(const std::string& certFile, const std::string& keyFile);
    std::string Command(const std::string& line);

    bool m_tls = false;
    int m_port = 0;
    std::unique_ptr<FixtureServerProcess> m_process;
    LoopbackSocket m_control;
};
