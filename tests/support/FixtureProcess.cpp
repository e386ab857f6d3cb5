/*
 * Gets a server process running in one of two ways and learns its ports from the one line it
 * answers with. With a launcher folder set, the request goes over loopback TCP to the port read
 * from launcher.port; otherwise the process is forked here and its stdout read through a pipe.
 * Both ways hand their line to ParsePorts.
 */
#include "support/FixtureProcess.h"

#include "support/LoopbackSocket.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const int kStartTimeoutMs = 15000;

// Expects two positive numbers parted by white space, such as "8080 9090". An empty line, which
// ReadFirstLine gives on failure, leaves both variables as they were.
bool ParsePorts(const std::string& line, int& port, int& controlPort)
{
    std::istringstream words(line);
    return static_cast<bool>(words >> port >> controlPort) && port > 0 && controlPort > 0;
}

#ifndef _WIN32
// Starts the script with these arguments, its stdout into a pipe when
// `output` is given.
pid_t Spawn(const std::vector<std::string>& arguments, int* output)
{
    std::vector<std::string> args = { CALYRA_PYTHON, CALYRA_FIXTURE_SERVER };
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so `args` must not change from here until
    // execv, which also needs the closing null.
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeEnds[2] = { -1, -1 };
    // The flag closes both ends in the child at execv; the copy that dup2 makes does not inherit
    // it, so the child's stdout stays open.
    if (output != nullptr && pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        if (output != nullptr)
            dup2(pipeEnds[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers that the
        // child copied from the test program.
        _exit(127);
    }
    if (output != nullptr) {
        // While the parent held a write end, the child's death would not show as end of file, and
        // ReadFirstLine would sit out its time-out.
        close(pipeEnds[1]);
        *output = pipeEnds[0];
    }
    return pid;
}

// The first line the child writes, within the time-out.
std::string ReadFirstLine(int fd, int timeoutMs)
{
    std::string text;
    while (text.find('\n') == std::string::npos) {
        pollfd readable { fd, POLLIN, 0 };
        if (poll(&readable, 1, timeoutMs) <= 0)
            return "";
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return "";
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text.substr(0, text.find('\n'));
}
#endif

} // namespace

std::string FixtureLauncherFolder()
{
    const char* folder = std::getenv("CALYRA_FIXTURE_DIR");
    return folder != nullptr ? folder : "";
}

FixtureServerProcess::FixtureServerProcess(const std::vector<std::string>& arguments)
{
    if (!FixtureLauncherFolder().empty())
        StartThroughLauncher(arguments);
    else
        StartChild(arguments);
}

FixtureServerProcess::~FixtureServerProcess()
{
#ifndef _WIN32
    // m_child is -1 when the launcher started the server or fork failed, and kill with -1 would
    // signal every process it may reach. waitpid then blocks until the child has ended and leaves
    // no zombie.
    if (m_child > 0) {
        kill(static_cast<pid_t>(m_child), SIGTERM);
        waitpid(static_cast<pid_t>(m_child), nullptr, 0);
    }
#endif
}

void FixtureServerProcess::StartThroughLauncher(const std::vector<std::string>& arguments)
{
    std::ifstream portFile(FixtureLauncherFolder() + "/launcher.port");
    int launcherPort = 0;
    LoopbackSocket launcher;
    if (!(portFile >> launcherPort) || !launcher.Connect(launcherPort))
        return;
    std::string request = "start";
    for (const auto& argument : arguments)
        request += " " + argument;
    std::string reply;
    if (launcher.SendAll(request + "\n") && launcher.ReadLine(reply, kStartTimeoutMs))
        ParsePorts(reply, m_port, m_controlPort);
}

void FixtureServerProcess::StartChild(const std::vector<std::string>& arguments)
{
#ifdef _WIN32
    (void)arguments; // only through the launcher
#else
    std::signal(SIGPIPE, SIG_IGN); // a dead server must fail a test, not end the run
    std::vector<std::string> args = { "--control" };
    args.insert(args.end(), arguments.begin(), arguments.end());
    int output = -1;
    const pid_t pid = Spawn(args, &output);
    m_child = pid;
    // Still -1 when the pipe could not be made, and then there is no child either. When only fork
    // failed, the read end is open and is closed below.
    if (output < 0)
        return;
    if (pid > 0)
        ParsePorts(ReadFirstLine(output, kStartTimeoutMs), m_port, m_controlPort);
    close(output);
#endif
}

bool MakeTestCertificates(const std::string& folder)
{
#ifdef _WIN32
    (void)folder; // the launcher makes them
    return false;
#else
    const pid_t pid = Spawn({ "--make-certs", folder }, nullptr);
    int status = 0;
    // Only a normal exit with status 0 counts: a signal gives false, and so does the 127 of a
    // failed execv.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
#endif
}
