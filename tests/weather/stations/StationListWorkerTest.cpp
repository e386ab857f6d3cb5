// The station list worker without any window: a plain event handler waits
// for its list.
#include "weather/stations/StationListWorker.h"

#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// Receives the lists as a window would, on this (the main) thread.
class ListReceiver : public wxEvtHandler {
public:
    ListReceiver()
    {
        Bind(EVT_STATION_LIST, [this](wxThreadEvent& event) {
            lists.push_back(event.GetPayload<StationListResult>());
        });
    }

    // Handles queued events until `done` holds or the wait runs out.
    bool WaitFor(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            wxTheApp->ProcessPendingEvents();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            wxMilliSleep(10);
        }
    }

    std::vector<StationListResult> lists;
};

const std::string Csv = "\"Estaci\xF3n\",\"Fecha y hora oficial\"\r\n"
                        "\"Madrid, Retiro\",\"13/05/2024 10:00\"\r\n"
                        "\"Getafe\",\"13/05/2024 10:00\"\r\n";

ServerConfig ConfigFor(const TestServer& server)
{
    ServerConfig config;
    config.url = wxString::FromUTF8(server.Url());
    return config;
}

} // namespace

TEST(StationListWorker, DeliversTheListWithItsGenerationAndRegion)
{
    TestServer server;
    ASSERT_TRUE(server.SetBody(Csv));
    ListReceiver receiver;
    auto link = std::make_shared<StationListLink>(&receiver);
    ASSERT_TRUE(StartStationListDownload(ConfigFor(server), "mad", 7, link));
    ASSERT_TRUE(receiver.WaitFor([&] { return !receiver.lists.empty(); }));

    const StationListResult& result = receiver.lists.at(0);
    EXPECT_EQ(7u, result.generation);
    EXPECT_EQ("mad", result.regionCode);
    EXPECT_EQ((std::vector<wxString> { "Madrid, Retiro", "Getafe" }), result.names);
    EXPECT_EQ(FailureReason::None, result.status.reason);
}

TEST(StationListWorker, FailureArrivesWithItsReason)
{
    TestServer server;
    ASSERT_TRUE(server.SetBody(Csv));
    ListReceiver receiver;
    auto link = std::make_shared<StationListLink>(&receiver);
    ASSERT_TRUE(StartStationListDownload(ConfigFor(server), "status-503", 1, link));
    ASSERT_TRUE(receiver.WaitFor([&] { return !receiver.lists.empty(); }));
    EXPECT_TRUE(receiver.lists.at(0).names.empty());
    EXPECT_EQ(FailureReason::HttpStatus, receiver.lists.at(0).status.reason);
    EXPECT_EQ(503, receiver.lists.at(0).status.httpStatus);
}

// Detaching is what a window does when it goes or wants another list: the
// download stops early and nothing reaches the handler.
TEST(StationListWorker, DetachedDownloadStopsAndDeliversNothing)
{
    std::string longCsv = Csv;
    for (int i = 0; i < 100; ++i)
        longCsv += "\"Filler " + std::to_string(i) + "\",\"13/05/2024 10:00\"\r\n";
    TestServer server;
    ASSERT_TRUE(server.SetBody(longCsv));
    ListReceiver receiver;
    auto link = std::make_shared<StationListLink>(&receiver);
    ASSERT_TRUE(StartStationListDownload(ConfigFor(server), "trickle", 1, link));
    ASSERT_TRUE(receiver.WaitFor([&] { return server.RequestCount() == 1; }));
    link->Detach();

    // Waits until the worker has closed its connection.
    EXPECT_LT(server.BytesSent(), static_cast<long long>(longCsv.size()) / 2);
    wxMilliSleep(200); // the worker's last steps after the connection closed
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(receiver.lists.empty());
}
