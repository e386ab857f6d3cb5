#include "weather/cycle/OutputSending.h"
#include "weather/send/IcecastSend.h"
#include "weather/words/LogLines.h"
#include "weather/words/UpdateOutcomeText.h"

#include "support/EncoderListener.h"
#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <chrono>
#include <string>
#include <thread>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const char kSourcePassword[] = "sekret-source-4711";
const char kMount[] = "/weather.mp3";

#ifndef _WIN32
// Debian's icecast2 on loopback with a test source on its mount, run by
// icecast_fixture.py; ended when its standard input closes.
class IcecastServer {
public:
    explicit IcecastServer(const wxString& folder)
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        const std::string script
            = wxFileName(CALYRA_FIXTURE_SERVER).GetPath().utf8_string() + "/icecast_fixture.py";
        const std::string folderArg = folder.utf8_string();
        m_child = fork();
        if (m_child == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            execlp(CALYRA_PYTHON, CALYRA_PYTHON, script.c_str(), folderArg.c_str(), kSourcePassword,
                "admin-pass", kMount, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_input = toChild[1];
        std::string line;
        char c = 0;
        while (read(fromChild[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(fromChild[0]);
        if (line.rfind("ready ", 0) == 0)
            m_port = std::stoi(line.substr(6));
        else
            m_skip = line.rfind("skip ", 0) == 0 ? line.substr(5) : "the fixture did not start";
    }
    ~IcecastServer()
    {
        if (m_input >= 0)
            close(m_input);
        if (m_child > 0)
            waitpid(m_child, nullptr, 0);
    }
    int Port() const { return m_port; }
    const std::string& Skip() const { return m_skip; }

private:
    pid_t m_child = -1;
    int m_input = -1;
    int m_port = 0;
    std::string m_skip;
};
#endif

} // namespace

#ifndef _WIN32
#include <curl/curl.h>

namespace {

std::size_t Keep(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::string Get(const std::string& url)
{
    std::string body;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return body;
}

} // namespace

TEST(IcecastSend, SetsTheTitleAndKeepsThePasswordOutOfEveryText)
{
    ScratchFolder folder;
    IcecastServer server(folder.Path());
    if (server.Port() == 0)
        GTEST_SKIP() << "no Icecast server: " << server.Skip();
    const std::string base = "127.0.0.1:" + std::to_string(server.Port());

    OutputSettings output;
    output.send = wxString::FromUTF8("icecast://" + base + kMount);
    output.password = kSourcePassword;
    const std::u32string title = U"Le\u00f3n 15\u00b0C 71% viento O 5 km/h";
    const SendOutcome sent = SendTextOnce(output, title);
    EXPECT_EQ(SendResult::Sent, sent.result) << sent.problem;
    EXPECT_EQ("Metadata update successful", sent.reply);
    // The server's status page has it, in UTF-8, once the source's next
    // bytes have carried it.
    const std::string wanted = "\"title\":\"Le\xC3\xB3n 15\xC2\xB0"
                               "C 71% viento O 5 km/h\"";
    std::string status;
    for (int tries = 0; tries < 50; ++tries) {
        status = Get("http://" + base + "/status-json.xsl");
        if (status.find(wanted) != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_NE(std::string::npos, status.find(wanted)) << status;

    struct Case {
        const char* name;
        std::string address;
        const char* password;
        const char* words;
    };
    const Case cases[] = {
        { "wrong password", "icecast://" + base + kMount, "not-the-password",
            "refused the user or password" },
        { "mount without a source", "icecast://" + base + "/nothing.mp3", kSourcePassword,
            "/nothing.mp3 has no stream" },
        { "refused", "icecast://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/live",
            kSourcePassword, "refused the connection" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputSettings wrong = output;
        wrong.send = wxString::FromUTF8(c.address);
        wrong.password = c.password;
        OutputOutcome outcome;
        outcome.number = 1;
        outcome.send = SendTextOnce(wrong, U"Madrid");
        EXPECT_EQ(SendResult::Failed, outcome.send.result);
        EXPECT_NE(wxNOT_FOUND, outcome.send.problem.Find(c.words)) << outcome.send.problem;
        UpdateOutcome update;
        update.outputs = { outcome };
        std::vector<wxString> texts = OutputLogLines(update);
        texts.push_back(AllExportsText(update));
        texts.push_back(OutputSendText(outcome));
        texts.push_back(outcome.send.reply);
        for (const wxString& text : texts) {
            EXPECT_EQ(wxNOT_FOUND, text.Find(c.password)) << text;
            EXPECT_EQ(wxNOT_FOUND, text.Find(kSourcePassword)) << text;
        }
    }
    // The title stayed as it was.
    EXPECT_NE(std::string::npos, Get("http://" + base + "/status-json.xsl").find("Le\xC3\xB3n 15"));
}
#else
TEST(IcecastSend, SetsTheTitleAndKeepsThePasswordOutOfEveryText)
{
    GTEST_SKIP() << "the test's Icecast server is Debian's icecast2";
}
#endif
