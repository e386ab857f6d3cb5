#include "weather/cycle/OutputSending.h"
#include "weather/cycle/UpdateRound.h"
#include "weather/words/LogLines.h"
#include "weather/words/UpdateOutcomeText.h"

#include "support/EncoderListener.h"
#include "support/SampleData.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Outputs that send "{location}" (or a template of their own) to targets,
// their last texts kept in a scratch state folder.
class OutputSendingTest : public ::testing::Test {
protected:
    OutputSettings Target(
        const std::string& address, const std::string& templateText = "{location}")
    {
        OutputSettings output;
        output.templateName = folder.Write(
            wxString::Format("template%zu.txt", settings.outputs.size() + 1), templateText);
        output.send = wxString::FromUTF8(address);
        output.encoding = "rds";
        return output;
    }

    std::vector<OutputOutcome> Send(const wxString& location, std::time_t now = 1000)
    {
        OutputValues values;
        values.location = location;
        std::vector<OutputOutcome> outcomes;
        for (std::size_t i = 0; i < settings.outputs.size(); ++i) {
            OutputOutcome outcome;
            outcome.number = static_cast<int>(i + 1);
            outcomes.push_back(outcome);
        }
        SendContext context;
        context.stateFolder = folder.File("state");
        context.now = now;
        SendOutputs(
            outcomes, OutputStations { { 1, values } }, settings, "es_ES",
            [](const wxString& path) { return path; }, context);
        return outcomes;
    }

    static std::string Tcp(int port) { return "tcp://127.0.0.1:" + std::to_string(port); }
    static std::string Udp(int port) { return "udp://127.0.0.1:" + std::to_string(port); }

    ScratchFolder folder;
    Settings settings;
};

} // namespace

TEST_F(OutputSendingTest, EncoderGetsTheCommandAndThePlaceInTheRdsSet)
{
    struct Case {
        const char* location; // UTF-8
        std::string bytes;
    };
    const Case cases[] = {
        { "Le\xC3\xB3n", "TEXT=Le\x86n\r\n" },
        { "Alca\xC3\xB1iz", "TEXT=Alca\x9Aiz\r\n" },
        { "Castell\xC3\xB3", "TEXT=Castell\x86\r\n" },
    };
    for (const EncoderListener::Kind kind :
        { EncoderListener::Kind::Tcp, EncoderListener::Kind::Udp }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(
                std::string(c.location) + (kind == EncoderListener::Kind::Tcp ? " tcp" : " udp"));
            EncoderListener encoder(kind, EncoderListener::Manner::Answers, "OK\r\n");
            ASSERT_NE(0, encoder.Port());
            settings.outputs = { Target(
                kind == EncoderListener::Kind::Tcp ? Tcp(encoder.Port()) : Udp(encoder.Port())) };
            const std::vector<OutputOutcome> outcomes = Send(wxString::FromUTF8(c.location));
            EXPECT_EQ(c.bytes, encoder.WaitFor(c.bytes.size(), 2000));
            ASSERT_EQ(1u, outcomes.size());
            EXPECT_EQ(SendResult::Sent, outcomes[0].send.result) << outcomes[0].send.problem;
            EXPECT_EQ("OK", outcomes[0].send.reply);
            EXPECT_FALSE(outcomes[0].send.replacedCharacters);
        }
    }
}

TEST_F(OutputSendingTest, CommandEncodingAndLengthAreTheOutputsOwn)
{
    EncoderListener encoder(EncoderListener::Kind::Tcp, EncoderListener::Manner::Answers);
    OutputSettings output = Target(Tcp(encoder.Port()),
        "{location} 21\xC2\xB0"
        "C 65% viento NE 12 km/h rachas de 30 km/h y cielo despejado");
    output.command = "RT1=";
    output.encoding = "ascii";
    settings.outputs = { output };

    Send(wxString::FromUTF8("Castell\xC3\xB3 de la Plana"));
    const std::string line = encoder.WaitFor(66, 2000);
    // 64 characters at most, cut after a whole word, then CR LF.
    EXPECT_EQ("RT1=Castello de la Plana 21C 65% viento NE 12 km/h rachas de 30\r\n", line);
    EXPECT_LE(line.size() - 4 - 2, 64u);
}

TEST_F(OutputSendingTest, UnchangedTextIsNotSentAgainUntilRepeatIsDue)
{
    EncoderListener encoder(EncoderListener::Kind::Tcp, EncoderListener::Manner::Answers);
    OutputSettings output = Target(Tcp(encoder.Port()));
    output.repeat = 10;
    settings.outputs = { output };

    EXPECT_EQ(SendResult::Sent, Send("Madrid", 1000)[0].send.result);
    // The memory is in the state folder: a later run (cron) finds it.
    EXPECT_EQ(SendResult::Unchanged, Send("Madrid", 1000 + 9 * 60)[0].send.result);
    EXPECT_EQ(1, encoder.Connections());
    EXPECT_EQ(SendResult::Sent, Send("Getafe", 1000 + 9 * 60)[0].send.result);
    EXPECT_EQ(SendResult::Sent, Send("Getafe", 1000 + 19 * 60 + 1)[0].send.result);
    EXPECT_EQ(3, encoder.Connections());
    EXPECT_EQ("TEXT=Madrid\r\nTEXT=Getafe\r\nTEXT=Getafe\r\n", encoder.WaitFor(39, 2000));

    // Without repeat the same text waits for a change, however long.
    settings.outputs[0].repeat = 0;
    EXPECT_EQ(SendResult::Unchanged, Send("Getafe", 1000 + 999 * 60)[0].send.result);
}

TEST_F(OutputSendingTest, RefusedTargetFailsWithItsReasonAndIsTriedAgain)
{
    const int closed = ClosedLoopbackPort();
    ASSERT_NE(0, closed);
    settings.outputs = { Target(Tcp(closed)) };
    std::vector<OutputOutcome> outcomes = Send("Madrid");
    ASSERT_EQ(SendResult::Failed, outcomes[0].send.result);
    EXPECT_NE(wxNOT_FOUND, outcomes[0].send.problem.Find("refused"));
    EXPECT_EQ(ExportResult::Failed, OverallExportResult(ExportOutcome(), outcomes));
    EXPECT_NE(wxNOT_FOUND, OutputSendText(outcomes[0]).Find(wxString::FromUTF8(Tcp(closed))));

    // Nothing was remembered: the next update tries again.
    EXPECT_EQ(SendResult::Failed, Send("Madrid")[0].send.result);

    // A UDP port that nothing listens on says so too.
    // (Not on Windows: Wine, where those tests run, never hands a UDP
    // socket the ICMP refusal.)
#ifndef _WIN32
    settings.outputs = { Target(Udp(closed)) };
    outcomes = Send("Madrid");
    EXPECT_EQ(SendResult::Failed, outcomes[0].send.result);
#endif
}

TEST_F(OutputSendingTest, WrongSettingsFailWithoutSending)
{
    struct Case {
        const char* send;
        const char* encoding;
        const char* words;
    };
    const Case cases[] = {
        { "ftp://127.0.0.1:21", "rds", "tcp://host:port" },
        { "tcp://127.0.0.1:9", "ebcdic", "ebcdic" },
        { "icecast://source:hunter2@127.0.0.1:8000/live", "utf-8", "icecast://host:port/mount" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.send);
        OutputSettings output = Target(c.send);
        output.encoding = c.encoding;
        settings.outputs = { output };
        const std::vector<OutputOutcome> outcomes = Send("Madrid");
        EXPECT_EQ(SendResult::Failed, outcomes[0].send.result);
        EXPECT_NE(wxNOT_FOUND, outcomes[0].send.problem.Find(c.words));
        // An address written with a password in it is never echoed.
        EXPECT_EQ(wxNOT_FOUND, OutputSendText(outcomes[0]).Find("hunter2"));
    }
}

TEST_F(OutputSendingTest, SilentTargetsHoldUpNoOtherWithinTheLimit)
{
    // One stream server that takes the connection and never answers, one
    // encoder that reads and never replies, one encoder that answers.
    EncoderListener silentServer(EncoderListener::Kind::Tcp, EncoderListener::Manner::Silent);
    EncoderListener silentEncoder(EncoderListener::Kind::Tcp, EncoderListener::Manner::Silent);
    EncoderListener answering(EncoderListener::Kind::Tcp, EncoderListener::Manner::Answers);
    OutputSettings icecast
        = Target("icecast://127.0.0.1:" + std::to_string(silentServer.Port()) + "/live");
    icecast.password = "hunter2";
    settings.outputs
        = { icecast, Target(Tcp(silentEncoder.Port())), Target(Tcp(answering.Port())) };

    const Clock::time_point start = Clock::now();
    const std::vector<OutputOutcome> outcomes = Send("Madrid");
    const auto took = Clock::now() - start;

    EXPECT_EQ(SendResult::Failed, outcomes[0].send.result);
    EXPECT_NE(wxNOT_FOUND, outcomes[0].send.problem.Find("did not answer in time"));
    // The silent encoder has the text: no reply is no failure.
    EXPECT_EQ(SendResult::Sent, outcomes[1].send.result);
    EXPECT_EQ("", outcomes[1].send.reply);
    EXPECT_EQ(SendResult::Sent, outcomes[2].send.result);
    // All at once: the whole is the one limit of 5 s, not the sum.
    EXPECT_LT(took, 7s);
    UpdateOutcome update;
    update.outputs = outcomes;
    for (const wxString& line : OutputLogLines(update))
        EXPECT_EQ(wxNOT_FOUND, line.Find("hunter2")) << line;
    EXPECT_EQ(wxNOT_FOUND, AllExportsText(update).Find("hunter2"));
}

TEST_F(OutputSendingTest, FilesAreInPlaceBeforeAnythingIsSent)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kMadridTwoStationsCsv));
    EncoderListener silent(EncoderListener::Kind::Tcp, EncoderListener::Manner::Silent);
    RoundRequest request;
    request.common.settings.region = "mad";
    request.common.settings.station = "Madrid, Retiro";
    request.common.settings.exportFile = folder.File("weather.ini");
    OutputSettings output = Target(Tcp(silent.Port()));
    output.file = folder.File("radiotext.txt");
    request.common.settings.outputs = { output };
    request.common.server.url = server.Url();
    request.common.renderPage = false;
    request.stations = { 1 };
    request.sentFolder = folder.File("state");

    const Clock::time_point start = Clock::now();
    std::future<UpdateRound> running
        = std::async(std::launch::async, [&] { return RunUpdateRound(request); });
    // The encoder has the line while the round still waits for its reply:
    // by then the INI file and the output's file are written.
    EXPECT_EQ("TEXT=Madrid, Retiro\r\n", silent.WaitFor(21, 10000));
    EXPECT_NE(std::string::npos,
        ReadBytes(folder.File("weather.ini")).find("location=Madrid, Retiro\r\n"));
    EXPECT_EQ("Madrid, Retiro", ReadBytes(folder.File("radiotext.txt")));
    const UpdateRound round = running.get();
    EXPECT_LT(Clock::now() - start, 7s);
    ASSERT_EQ(1u, round.outputs.size());
    EXPECT_EQ(ExportResult::Written, round.outputs[0].file.result);
    EXPECT_EQ(SendResult::Sent, round.outputs[0].send.result);
}
