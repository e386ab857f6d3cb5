#pragma once

#include "support/ScratchFolder.h"
#include "support/TestServer.h"

#include <memory>
#include <string>

// Throwaway certificates for HTTPS tests: a CA, and three server certificates
// for TestServer. fixture_server.py makes them with the openssl tool, in a
// scratch folder that the destructor removes, or, when the test harness runs
// the server's launcher, once in the launcher's folder.
class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    bool IsOk() const { return m_ok; }
    std::string CaFile() const { return m_dir + "/ca.pem"; }

    // Signed by the CA, for 127.0.0.1 and localhost.
    TestServer::Tls Trusted() const { return Pair("trusted"); }
    // For 127.0.0.1 and localhost, signed by itself.
    TestServer::Tls SelfSigned() const { return Pair("self-signed"); }
    // Signed by the CA, for another host name.
    TestServer::Tls OtherHost() const { return Pair("other-host"); }

private:
    TestServer::Tls Pair(const std::string& name) const;

    std::unique_ptr<ScratchFolder> m_scratch;
    std::string m_dir;
    bool m_ok = false;
};
