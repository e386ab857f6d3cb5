/*
 * Drives the server process with one-line text commands, each answered by one line. Start launches
 * the process and then connects to its control port; m_port is set only when both worked, so it
 * doubles as the running flag. The public calls go through Command and send raw bytes as hex,
 * because a line break in them would end the command early. Without a reply, setters give false
 * and counters 0.
 */
#include "support/TestServer.h"

#include <cstdlib>
#include <vector>

namespace {

const int kReplyTimeoutMs = 30000;

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned matters: a byte such as 0xF1 could be negative as a plain char and index outside
    // the table. Here it gives "f1".
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0x0F];
    }
    return hex;
}

std::string FromHex(const std::string& hex)
{
    // Takes lower-case digits only, as ToHex writes them: "4f" gives 4 * 16 + 15 = 79, the letter
    // O. An odd digit at the end is dropped.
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
    // Closing first lets the server end by itself; the process object then makes sure of it and,
    // for a child started here, waits until it is gone.
    m_control.Close(); // the server ends with its control connection
    m_process.reset();
}

void TestServer::Start(const std::string& certFile, const std::string& keyFile)
{
    std::vector<std::string> arguments;
    if (!certFile.empty())
        arguments = { "--cert", certFile, "--key", keyFile };
    m_process = std::make_unique<FixtureServerProcess>(arguments);
    if (m_process->Port() != 0 && m_control.Connect(m_process->ControlPort()))
        m_port = m_process->Port();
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
    // atoi turns a missing reply into 0, so 0 can mean no requests or no answer.
    return std::atoi(Command("requests").c_str());
}

long long TestServer::BytesSent()
{
    return std::atoll(Command("bytes-sent").c_str());
}

bool TestServer::Route(const std::string& form, const std::string& mode)
{
    return Command("route " + form + " " + mode) == "ok";
}

bool TestServer::SetBodyFor(const std::string& form, const std::string& bytes)
{
    return Command("body-for " + form + " " + ToHex(bytes)) == "ok";
}

bool TestServer::SetHeaders(const std::string& lines)
{
    return Command("headers " + ToHex(lines)) == "ok";
}

bool TestServer::SetHeadersFor(const std::string& form, const std::string& lines)
{
    return Command("headers-for " + form + " " + ToHex(lines)) == "ok";
}

bool TestServer::SetLocation(const std::string& url)
{
    return Command("location " + url) == "ok";
}

bool TestServer::Reset()
{
    return Command("reset") == "ok";
}

std::vector<std::string> TestServer::RequestLines()
{
    const std::string all = FromHex(Command("request-lines"));
    std::vector<std::string> lines;
    // "GET /a\nGET /b" gives two lines: the last needs no line break, and one at the very end adds
    // no empty line.
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string TestServer::Command(const std::string& line)
{
    std::string reply;
    // Each command waits for its own reply before another can be sent, which is what pairs replies
    // with commands on the one connection.
    if (IsRunning() && m_control.SendAll(line + "\n") && m_control.ReadLine(reply, kReplyTimeoutMs))
        return reply;
    return "";
}
