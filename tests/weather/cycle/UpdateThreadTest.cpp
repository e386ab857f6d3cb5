#include "weather/cycle/UpdateThread.h"

#include "support/RoundOfOne.h"
#include "support/ScratchFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The agency's CSV in its own encoding (ISO-8859-1).
const std::string kCsv = "\"Comunidad de Madrid\"\r\n"
                         "Actualizado: 25/05/2024 14:00 hora oficial\r\n"
                         "\r\n"
                         "\"Estaci\xF3n\",\"Fecha\",\"Temperatura\",\"Viento\",\"Direcci\xF3n\","
                         "\"Racha\",\"Dir\",\"Prec\",\"Pres\",\"Tend\",\"Humedad\"\r\n"
                         "\"Madrid, Retiro\",\"25/05/2024 14:00\",\"21.4\",\"15\",\"SO\",\"24\","
                         "\"SO\",\"0.0\",\"1015.2\",\"-0.4\",\"62\"\r\n";

// Receives the worker's events on this (the test's) thread.
class Receiver : public wxEvtHandler {
public:
    Receiver()
    {
        Bind(EVT_UPDATE_FINISHED, [this](wxThreadEvent& e) { events.push_back(e); });
    }
    std::vector<wxThreadEvent> events;
};

// Runs one station's update, a round of one, on its worker thread and
// returns the events it posted.
std::vector<wxThreadEvent> RunOnWorker(const UpdateRequest& request)
{
    Receiver receiver;
    const std::shared_ptr<UpdateLink> link = UpdateThread::Start(RoundOfOne(request), &receiver);
    EXPECT_TRUE(link);
    EXPECT_TRUE(link && link->WaitUntilDone(30s));
    // Done means the thread has ended and let go of its share of the link.
    EXPECT_EQ(1, link.use_count());
    receiver.ProcessPendingEvents();
    return receiver.events;
}

struct Case {
    const char* name;
    const char* region;
    const char* station;
    bool reachable; // point at the test server, or at a closed port
    bool templates; // the shipped archive, or one that does not exist
    int expectedInt;
    bool pageHasStation; // the page names the station
    bool pageEmpty;
};

const Case kCases[] = {
    { "StationFound", "mad", "Madrid, Retiro", true, true, 1, true, false },
    { "StationMissing", "mad", "Getafe", true, true, 0, false, false },
    { "NoRegion", "", "Madrid, Retiro", true, true, 0, false, false },
    { "NoStation", "mad", "", true, true, 0, false, false },
    { "NoNetwork", "mad", "Madrid, Retiro", false, true, 0, false, false },
    { "NoTemplate", "mad", "Madrid, Retiro", true, false, 1, false, true },
};

// Test names and failure messages show the case by its name.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class UpdateThreadCases : public ::testing::TestWithParam<Case> { };

TEST_P(UpdateThreadCases, PostsOneEventWithTheResult)
{
    const Case& c = GetParam();
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    ScratchFolder folder;

    UpdateRequest request;
    request.settings.region = c.region;
    request.settings.station = c.station;
    request.settings.exportFile = folder.File("weather.ini");
    request.server.url = c.reachable ? server.Url() : "http://127.0.0.1:1";
    request.timeout = 10s;
    if (!c.templates)
        request.templateArchive = folder.File("missing.dll");

    const std::vector<wxThreadEvent> events = RunOnWorker(request);
    ASSERT_EQ(1u, events.size());
    const wxThreadEvent& event = events.front();
    EXPECT_EQ(c.expectedInt, event.GetInt());
    EXPECT_EQ(c.pageEmpty, event.GetString().empty());
    EXPECT_EQ(c.pageHasStation, event.GetString().Contains("Madrid, Retiro"));
    // The export is written whatever the download gave, once a station is
    // chosen; without one nothing is written, and the page says what to do.
    const bool chosen = *c.region && *c.station;
    if (!c.pageEmpty && !c.pageHasStation) {
        EXPECT_TRUE(event.GetString().Contains(chosen ? "N/A" : "No station chosen"))
            << event.GetString();
    }
    EXPECT_EQ(static_cast<long>(chosen ? ExportResult::Written : ExportResult::Disabled),
        event.GetExtraLong());
    EXPECT_EQ(chosen, wxFileName::FileExists(request.settings.exportFile));
    const std::string ini = ReadBytes(request.settings.exportFile);
    EXPECT_EQ(c.expectedInt == 1, ini.find("location=Madrid, Retiro\r\n") != std::string::npos)
        << ini;
}

INSTANTIATE_TEST_SUITE_P(, UpdateThreadCases, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(UpdateThread, ReportsAnExportThatCannotBeWritten)
{
    ScratchFolder folder;
    UpdateRequest request; // a station chosen, at a closed port: the N/A file is due
    request.settings.region = "mad";
    request.settings.station = "Madrid, Retiro";
    request.server.url = "http://127.0.0.1:1";
    request.timeout = 10s;
    request.settings.exportFile = folder.Path() + "/missing-folder/weather.ini";
    const std::vector<wxThreadEvent> events = RunOnWorker(request);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(static_cast<long>(ExportResult::Failed), events.front().GetExtraLong());
}

// A window that goes away while its update runs: the update stops early,
// posts nothing, and leaves the playout's file as it was.
TEST(UpdateThread, DetachStopsTheUpdateAndDropsItsResult)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    ScratchFolder folder;
    const wxString ini = folder.File("weather.ini");
    ASSERT_TRUE(WriteBytes(ini, "[weather]\r\nlocation=old\r\n"));

    UpdateRequest request;
    request.settings.region = "stall-before-status";
    request.settings.station = "Madrid, Retiro";
    request.settings.exportFile = ini;
    request.server.url = server.Url();
    request.timeout = 60s;

    Receiver receiver;
    const std::shared_ptr<UpdateLink> link = UpdateThread::Start(RoundOfOne(request), &receiver);
    ASSERT_TRUE(link);
    ASSERT_FALSE(link->WaitUntilDone(300ms)); // stalled on the server
    link->Detach();
    ASSERT_TRUE(link->WaitUntilDone(10s)); // well before the 60 s time-out
    // Delivers whatever was queued for any handler; the receiver's own
    // ProcessPendingEvents() asserts when it has none.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(receiver.events.empty());
    EXPECT_EQ("[weather]\r\nlocation=old\r\n", ReadBytes(ini));
}

// The window starts the next update as soon as it has handled the previous
// one's event, which can be before that worker has ended. The end of the
// first must not end the wait for the next update, or closing the window
// would stop waiting for a worker that still runs.
TEST(UpdateThread, ALateWorkerCannotEndTheNextUpdatesWait)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    Receiver receiver;

    ScratchFolder folder;
    UpdateRequest quick; // no region: no connection, done at once
    quick.settings.exportFile = folder.File("weather.ini");
    std::shared_ptr<UpdateLink> first = UpdateThread::Start(RoundOfOne(quick), &receiver);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->WaitUntilDone(10s));
    receiver.ProcessPendingEvents();
    ASSERT_EQ(1u, receiver.events.size());

    UpdateRequest stalled;
    stalled.settings.region = "stall-before-status";
    stalled.settings.station = "Madrid, Retiro";
    stalled.server.url = server.Url();
    stalled.settings.exportFile = folder.File("weather.ini");
    stalled.timeout = 60s;
    const std::shared_ptr<UpdateLink> second = UpdateThread::Start(RoundOfOne(stalled), &receiver);
    ASSERT_TRUE(second);
    ASSERT_NE(first, second);

    first.reset(); // the first worker's end, as late as it can come: its link joins it
    EXPECT_TRUE(second->IsRunning());
    EXPECT_FALSE(second->WaitUntilDone(200ms));

    second->Detach();
    ASSERT_TRUE(second->WaitUntilDone(10s));
    wxTheApp->ProcessPendingEvents(); // none may be pending: see above
    EXPECT_EQ(1u, receiver.events.size()); // only the first update's result
}

// The event carries the whole round beside the plain values.
TEST(UpdateThread, EventCarriesTheRound)
{
    ScratchFolder folder;
    UpdateRequest request; // no station chosen
    request.settings.exportFile = folder.File("weather.ini");
    const std::vector<wxThreadEvent> events = RunOnWorker(request);
    ASSERT_EQ(1u, events.size());
    const UpdateRound round = events.front().GetPayload<UpdateRound>();
    ASSERT_EQ(1u, round.stations.size());
    const UpdateOutcome& outcome = round.stations.front();
    EXPECT_EQ(UpdateState::Failed, outcome.state);
    EXPECT_EQ(FailureReason::NoStation, outcome.reason);
    EXPECT_EQ(events.front().GetString(), outcome.page);
    EXPECT_EQ(ExportResult::Disabled, outcome.exportOutcome.result); // nothing to write
    EXPECT_TRUE(outcome.finished.IsValid());
}

} // namespace
