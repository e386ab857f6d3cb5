#pragma once

#include <string>
#include <vector>

// Starting fixture_server.py. A test program on POSIX starts the script
// itself. Where a test program cannot start it (a Windows program under Wine
// cannot start a Linux process), the test harness runs the script's launcher
// beforehand and names its folder in CALYRA_FIXTURE_DIR; servers are then
// started through the launcher, over loopback TCP.

// The launcher's folder (CALYRA_FIXTURE_DIR), empty when there is none.
std::string FixtureLauncherFolder();

// One `fixture_server.py --control` process; the end of its control
// connection ends it, and the destructor makes sure it has ended.
class FixtureServerProcess {
public:
    explicit FixtureServerProcess(const std::vector<std::string>& arguments);
    ~FixtureServerProcess();
    FixtureServerProcess(const FixtureServerProcess&) = delete;
    FixtureServerProcess& operator=(const FixtureServerProcess&) = delete;

    // The server's HTTP port and control port; 0 when it did not start.
    int Port() const { return m_port; }
    int ControlPort() const { return m_controlPort; }

private:
    void StartThroughLauncher(const std::vector<std::string>& arguments);
    void StartChild(const std::vector<std::string>& arguments);

    int m_port = 0;
    int m_controlPort = 0;
    long long m_child = -1; // process id when started here
};

// Makes the test certificates in a folder with `fixture_server.py
// --make-certs`; false where this program cannot start it.
bool MakeTestCertificates(const std::string& folder);
