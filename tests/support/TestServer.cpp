#include "support/TestServer.h"

#include <csignal>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int kStartTimeoutMs = 15000;
const int kReplyTimeoutMs = 30000;

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0x0F];
    }
    return hex;
}

std::string FromHex(const std::string& hex)
{
    auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(value(hex[i]) * 16 + value(hex[i + 1]));
    return bytes;
}

} // namespace

TestServer::TestServer()
{
    Start("", "");
}

TestServer::TestServer(const Tls& tls)
    : m_tls(true)
{
    Start(tls.certFile, tls.keyFile);
}

TestServer::~TestServer()
{
    if (m_toServer >= 0)
        close(m_toServer); // the server ends at the end of its input
    if (m_fromServer >= 0)
        close(m_fromServer);
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

void TestServer::Start(const std::string& certFile, const std::string& keyFile)
{
    std::signal(SIGPIPE, SIG_IGN); // a dead server must fail a test, not end the run
    int toServer[2];
    int fromServer[2];
    if (pipe2(toServer, O_CLOEXEC) != 0)
        return;
    if (pipe2(fromServer, O_CLOEXEC) != 0) {
        close(toServer[0]);
        close(toServer[1]);
        return;
    }
    std::vector<std::string> args = { CALYRA_PYTHON, CALYRA_FIXTURE_SERVER };
    if (!certFile.empty())
        args.insert(args.end(), { "--cert", certFile, "--key", keyFile });
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    m_pid = fork();
    if (m_pid == 0) {
        dup2(toServer[0], STDIN_FILENO);
        dup2(fromServer[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(toServer[0]);
    close(fromServer[1]);
    m_toServer = toServer[1];
    m_fromServer = fromServer[0];
    if (m_pid < 0)
        return;

    std::string line;
    if (ReadLine(line, kStartTimeoutMs))
        m_port = std::atoi(line.c_str());
}

std::string TestServer::Url() const
{
    return (m_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_port);
}

bool TestServer::SetBody(const std::string& bytes)
{
    return Command("body " + ToHex(bytes)) == "ok";
}

std::string TestServer::LastRequest()
{
    return FromHex(Command("last-request"));
}

int TestServer::RequestCount()
{
    return std::atoi(Command("requests").c_str());
}

long long TestServer::BytesSent()
{
    return std::atoll(Command("bytes-sent").c_str());
}

std::string TestServer::Command(const std::string& line)
{
    if (!IsRunning())
        return "";
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(m_toServer, text.data() + done, text.size() - done);
        if (n <= 0)
            return "";
        done += static_cast<std::size_t>(n);
    }
    std::string reply;
    return ReadLine(reply, kReplyTimeoutMs) ? reply : "";
}

bool TestServer::ReadLine(std::string& line, int timeoutMs)
{
    for (;;) {
        const auto newline = m_pending.find('\n');
        if (newline != std::string::npos) {
            line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            return true;
        }
        pollfd readable { m_fromServer, POLLIN, 0 };
        if (poll(&readable, 1, timeoutMs) <= 0)
            return false;
        char buffer[65536];
        const ssize_t n = read(m_fromServer, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}
