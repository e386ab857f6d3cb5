#include "support/TestCertificates.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Elliptic-curve keys: quick to make, unlike RSA.
const char kNewKey[] = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

} // namespace

TestCertificates::TestCertificates()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "calyra-certs-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
        return;
    m_dir = buffer.data();
    m_ok = Make();
}

TestCertificates::~TestCertificates()
{
    if (!m_dir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
}

TestServer::Tls TestCertificates::Pair(const std::string& name) const
{
    return { m_dir + "/" + name + ".pem", m_dir + "/" + name + ".key" };
}

bool TestCertificates::Make()
{
    {
        std::ofstream local(m_dir + "/local.ext");
        local << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
        std::ofstream other(m_dir + "/other.ext");
        other << "subjectAltName=DNS:elsewhere.example\n";
    }
    return Run(std::string("req -x509") + kNewKey
               + " -keyout ca.key -out ca.pem -days 2 -subj /CN=Calyra-Test-CA"
                 " -addext basicConstraints=critical,CA:TRUE"
                 " -addext keyUsage=critical,keyCertSign,cRLSign")
        && Run(std::string("req") + kNewKey
            + " -keyout trusted.key -out trusted.csr -subj /CN=127.0.0.1")
        && Run("x509 -req -in trusted.csr -CA ca.pem -CAkey ca.key -CAcreateserial"
               " -out trusted.pem -days 2 -extfile local.ext")
        && Run(std::string("req") + kNewKey
            + " -keyout other-host.key -out other-host.csr -subj /CN=elsewhere.example")
        && Run("x509 -req -in other-host.csr -CA ca.pem -CAkey ca.key -CAcreateserial"
               " -out other-host.pem -days 2 -extfile other.ext")
        && Run(std::string("req -x509") + kNewKey
            + " -keyout self-signed.key -out self-signed.pem -days 2 -subj /CN=127.0.0.1"
              " -addext subjectAltName=IP:127.0.0.1,DNS:localhost");
}

bool TestCertificates::Run(const std::string& arguments) const
{
    const std::string command
        = "cd '" + m_dir + "' && '" CALYRA_OPENSSL "' " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
