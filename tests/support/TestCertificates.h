#pragma once

#include "support/TestServer.h"

#include <string>

// Throwaway certificates for HTTPS tests, made with the openssl tool in a
// fresh temporary folder that the destructor removes: a CA, and three server
// certificates for TestServer.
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
    bool Make();
    bool Run(const std::string& arguments) const;

    std::string m_dir;
    bool m_ok = false;
};
