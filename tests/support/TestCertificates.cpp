/*
 * Settles on one folder from which all certificate paths are built: the launcher's, where ca.pem
 * must already be readable, or a scratch folder filled here.
 */
#include "support/TestCertificates.h"

#include "support/FixtureProcess.h"

#include <fstream>

TestCertificates::TestCertificates()
{
    const std::string launcherFolder = FixtureLauncherFolder();
    if (!launcherFolder.empty()) {
        m_dir = launcherFolder + "/certs";
        m_ok = std::ifstream(CaFile()).good();
        // m_scratch stays null, so the destructor leaves the launcher's folder alone.
        return;
    }
    m_scratch = std::make_unique<ScratchFolder>();
    m_dir = m_scratch->Path().utf8_string();
    m_ok = !m_dir.empty() && MakeTestCertificates(m_dir);
}

TestCertificates::~TestCertificates() = default;

TestServer::Tls TestCertificates::Pair(const std::string& name) const
{
    return { m_dir + "/" + name + ".pem", m_dir + "/" + name + ".key" };
}
