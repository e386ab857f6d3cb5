/*
 * Runs real downloads against a local TestServer and checks the delivered lines, the reason for a
 * failure and the bytes of the request. The region code does double duty: it goes into the path,
 * and the server takes its behaviour from it, such as a stall, a status or a redirect. Most tests
 * start a server, set its body or headers, build a request with RequestTo, run it through Fetch
 * and then look at both the result and what the server saw. The HTTPS tests add certificates
 * shared by a suite.
 */
#include "weather/http/ObservationRequest.h"
#include "weather/source/AgencyAddress.h"

#include "support/TestCertificates.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// Mixed line ends, the last one CR LF as the agency ends every line.
const std::string kCsv = "\"Title\"\r\n"
                         "Actualizado: 10:00 hora oficial\n"
                         "\"Station A\",\"12.5\"\r"
                         "\"Station B\",\"7\"\r\n";
const Lines kCsvLines = { "\"Title\"", "Actualizado: 10:00 hora oficial", "\"Station A\",\"12.5\"",
    "\"Station B\",\"7\"" };
// The same with its last line cut: never delivered, and the body counts as cut.
const std::string kCutCsv = kCsv.substr(0, kCsv.size() - 4);
// Four bytes less leave the body ending in "\"Station B\",\"", inside the last line, so only the
// three lines before it are expected. These constants are built from one another and must stay in
// this order.
const Lines kCutCsvLines(kCsvLines.begin(), kCsvLines.end() - 1);

// Half of it is sent before the stall; the cut third line is dropped.
const std::string kStallCsv = "line one\r\nline two\r\nthe cut line, not delivered\r\n";

// Holds the return value, the lines and the status side by side, because a failed download may
// still have delivered lines before it failed.
struct Fetched {
    bool ok = false;
    Lines lines;
    DownloadStatus status;
};

// The sink never asks to stop, so the transfer ends by itself, by an error or by a limit. Tests of
// early stopping call FetchObservationLines directly.
Fetched Fetch(const ObservationRequest& request)
{
    Fetched result;
    result.ok = FetchObservationLines(
        request,
        [&](const std::string& line) {
            result.lines.push_back(line);
            return true;
        },
        &result.status);
    return result;
}

// The 10 s time-out is long enough for a local server, so tests that don't wait on purpose need
// not set it. Tests about waiting override it.
ObservationRequest RequestTo(const std::string& url, const wxString& region)
{
    ObservationRequest request;
    request.server.url = url;
    request.target = RegionFilePath(region);
    request.timeout = 10s;
    return request;
}

struct FetchCase {
    const char* name;
    const char* region; // picks the server's behaviour
    std::string body;
    std::chrono::milliseconds timeout;
    std::chrono::milliseconds deadline; // 0: twice the time-out
    FailureReason reason;
    int httpStatus;
    Lines lines;
};

// A body that ends inside a line fails in one of two ways: after whole lines it counts as a broken
// connection, while without any line end it is taken for something other than agency data. Both
// keep HTTP status 200, since the head did arrive. An empty body is a success with no lines. Error
// statuses deliver none of their body, and a stall before the status line leaves the status at 0.
const FetchCase kFetchCases[] = {
    { "WithContentLength", "8001", kCsv, 10s, 0ms, FailureReason::None, 200, kCsvLines },
    { "WithoutContentLength", "no-length", kCsv, 10s, 0ms, FailureReason::None, 200, kCsvLines },
    { "EmptyBody", "8001", "", 10s, 0ms, FailureReason::None, 200, {} },
    { "CutLastLineWithContentLength", "8001", kCutCsv, 10s, 0ms, FailureReason::ConnectionFailed,
        200, kCutCsvLines },
    { "CutLastLineWithoutContentLength", "no-length", kCutCsv, 10s, 0ms,
        FailureReason::ConnectionFailed, 200, kCutCsvLines },
    // A maintenance page answered with 200: one line, no line end.
    { "OneLineWithoutLineEnd", "8001", "<html>Down for maintenance</html>", 10s, 0ms,
        FailureReason::NotAgencyData, 200, {} },
    { "OneLineWithoutLineEndNorLength", "no-length", "Service unavailable", 10s, 0ms,
        FailureReason::NotAgencyData, 200, {} },
    { "NotFound", "status-404", kCsv, 10s, 0ms, FailureReason::HttpStatus, 404, {} },
    { "NotFoundEmptyBody", "status-404", "", 10s, 0ms, FailureReason::HttpStatus, 404, {} },
    { "ServerError", "status-500", kCsv, 10s, 0ms, FailureReason::HttpStatus, 500, {} },
    { "Unavailable", "status-503", kCsv, 10s, 0ms, FailureReason::HttpStatus, 503, {} },
    { "StallBeforeStatusLine", "stall-before-status", kCsv, 300ms, 0ms, FailureReason::TimedOut, 0,
        {} },
    { "StallInBody", "stall-mid-body", kStallCsv, 300ms, 0ms, FailureReason::TimedOut, 200,
        { "line one", "line two" } },
    // 3 bytes every 100 ms: far longer in all than the time-out, never a gap near it.
    { "SlowTrickleWithinDeadline", "trickle", kCsv, 2s, 20s, FailureReason::None, 200, kCsvLines },
};

// Test names in place of raw bytes when a case fails.
void PrintTo(const FetchCase& c, std::ostream* os)
{
    *os << c.name;
}

class FetchCases : public ::testing::TestWithParam<FetchCase> { };

TEST_P(FetchCases, DeliversTheBodyLines)
{
    const FetchCase& c = GetParam();
    // Each case gets its own server, so the request count below starts at zero.
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(c.body));
    ObservationRequest request = RequestTo(server.Url(), c.region);
    request.timeout = c.timeout;
    request.deadline = c.deadline;

    const auto start = std::chrono::steady_clock::now();
    const Fetched fetched = Fetch(request);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    // The return value and the reason must agree: true goes with None and with nothing else.
    EXPECT_EQ(c.reason == FailureReason::None, fetched.ok);
    EXPECT_EQ(c.reason, fetched.status.reason);
    EXPECT_EQ(c.httpStatus, fetched.status.httpStatus);
    EXPECT_EQ(c.lines, fetched.lines);
    EXPECT_EQ(1, server.RequestCount()); // no retry
    EXPECT_LT(elapsed, 15s); // a stall ends by the time-out, not when the server gives up (30 s)
    if (std::string(c.region) == "trickle") {
        EXPECT_GT(elapsed, c.timeout); // else the case proves nothing
    }
}

INSTANTIATE_TEST_SUITE_P(, FetchCases, ::testing::ValuesIn(kFetchCases),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return info.param.name; });

TEST(ObservationRequest, RefusedConnectionGivesNoBody)
{
    // The server is destroyed at the end of the inner block, which leaves an address where nothing
    // listens any more. No answer was read, so the status stays 0.
    std::string url;
    {
        TestServer gone;
        ASSERT_TRUE(gone.IsRunning());
        url = gone.Url();
    }
    const Fetched fetched = Fetch(RequestTo(url, "8001"));
    EXPECT_FALSE(fetched.ok);
    EXPECT_TRUE(fetched.lines.empty());
    EXPECT_EQ(FailureReason::ConnectionFailed, fetched.status.reason);
    EXPECT_EQ(0, fetched.status.httpStatus);
}

// Every byte resets the wait, so only the deadline can end a trickle.
TEST(ObservationRequest, DeadlineEndsATrickle)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds timeout;
        std::chrono::milliseconds deadline;
        // The total time that should apply: the deadline if one is given, else twice the time-out.
        // In the first case 700 ms wins although the time-out is 5 s; in the second, 1 s with no
        // deadline gives 2 s.
        std::chrono::milliseconds limit;
    };
    const Case cases[] = {
        { "own deadline", 5s, 700ms, 700ms },
        { "twice the time-out", 1s, 0ms, 2s },
    };
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv)); // about 5 s at 3 bytes per 100 ms
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObservationRequest request = RequestTo(server.Url(), "trickle");
        request.timeout = c.timeout;
        request.deadline = c.deadline;
        EXPECT_EQ(c.limit, EffectiveDeadline(request));

        const auto start = std::chrono::steady_clock::now();
        const Fetched fetched = Fetch(request);
        const auto elapsed = std::chrono::steady_clock::now() - start;

        EXPECT_FALSE(fetched.ok);
        EXPECT_EQ(FailureReason::TimedOut, fetched.status.reason);
        // The status line has arrived by the time the deadline strikes, so 200 is kept beside the
        // failure. A caller can't take the status alone as success.
        EXPECT_EQ(200, fetched.status.httpStatus);
        EXPECT_NE(kCsvLines, fetched.lines);
        // The lower bound shows that the deadline ended the transfer and nothing earlier did; 50
        // ms allow for timer rounding. The upper bound leaves 1.5 s for a busy machine.
        EXPECT_GE(elapsed, c.limit - 50ms);
        EXPECT_LT(elapsed, c.limit + 1500ms);
    }
}

TEST(ObservationRequest, TransferCodesGiveTheirReasons)
{
    // No transfer is run: the mapping is checked directly, since many of these codes are hard to
    // provoke. The certificate and handshake errors share one reason, as do the ways a connection
    // can break off. CURLE_PARTIAL_FILE belongs to the latter, which fits a body shorter than
    // announced.
    const std::pair<CURLcode, FailureReason> cases[] = {
        { CURLE_OK, FailureReason::None },
        { CURLE_COULDNT_RESOLVE_HOST, FailureReason::HostNotFound },
        { CURLE_COULDNT_CONNECT, FailureReason::ConnectionFailed },
        { CURLE_RECV_ERROR, FailureReason::ConnectionFailed },
        { CURLE_SEND_ERROR, FailureReason::ConnectionFailed },
        { CURLE_GOT_NOTHING, FailureReason::ConnectionFailed },
        { CURLE_PARTIAL_FILE, FailureReason::ConnectionFailed },
        { CURLE_SSL_CONNECT_ERROR, FailureReason::TlsFailed },
        { CURLE_PEER_FAILED_VERIFICATION, FailureReason::TlsFailed },
        { CURLE_SSL_CACERT_BADFILE, FailureReason::TlsFailed },
        { CURLE_OPERATION_TIMEDOUT, FailureReason::TimedOut },
        { CURLE_ABORTED_BY_CALLBACK, FailureReason::Cancelled },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, FailureOfTransferCode(c.first)) << curl_easy_strerror(c.first);
}

TEST(ObservationRequest, StoppingEarlyEndsTheTransfer)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody("\"Title\"\r\n\"Station A\",\"12.5\"\r\n\"Station B\",\"7\"\r\n"));
    Lines lines;
    DownloadStatus status;
    const bool ok = FetchObservationLines(
        RequestTo(server.Url(), "huge"),
        [&](const std::string& line) {
            lines.push_back(line);
            // False is returned for the line that starts with Station A. That line has already
            // been stored, so it is the last one delivered, and Station B is not seen.
            return line.rfind("\"Station A\"", 0) != 0;
        },
        &status);
    // Stopping by the sink is a success, not an abort: the caller has what it wanted. The reason
    // must therefore stay None although the transfer was cut short.
    EXPECT_TRUE(ok);
    EXPECT_EQ(FailureReason::None, status.reason);
    EXPECT_EQ(200, status.httpStatus);
    EXPECT_GT(status.bytesReceived, 0u);
    EXPECT_EQ(Lines({ "\"Title\"", "\"Station A\",\"12.5\"" }), lines);
    // The server offers 10 MB; the close stops it early on.
    EXPECT_LT(server.BytesSent(), 1024 * 1024);
}

TEST(ObservationRequest, CancelStopsAStalledRequest)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    std::atomic<bool> cancel { false };
    ObservationRequest request = RequestTo(server.Url(), "stall-before-status");
    // Both limits are set far beyond the expected run time; otherwise one of them could end the
    // stall before the flag does.
    request.timeout = 60s;
    request.deadline = 60s;
    request.cancel = &cancel;

    // Waits until the server has counted the request, so the flag is raised during the stall and
    // not before the start, which the next test covers. The wait is bounded at 3000 times 10 ms,
    // 30 s, so a request that never arrives can't hang the test.
    std::thread canceller([&] {
        for (int i = 0; i < 3000 && server.RequestCount() == 0; ++i)
            std::this_thread::sleep_for(10ms);
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const Fetched fetched = Fetch(request);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The thread uses the server and the flag by reference and must be joined before they go;
    // destroying a joinable std::thread would also end the program.
    canceller.join();

    EXPECT_FALSE(fetched.ok);
    EXPECT_EQ(FailureReason::Cancelled, fetched.status.reason);
    EXPECT_LT(elapsed, 30s); // ended by the flag, not by the 60 s time-out
}

TEST(ObservationRequest, CancelledBeforeStartMakesNoConnection)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    // The flag may be const, as the request only reads it. It is set before the call, and the
    // count of 0 below shows that it is looked at before anything is sent.
    const std::atomic<bool> cancel { true };
    ObservationRequest request = RequestTo(server.Url(), "8001");
    request.cancel = &cancel;
    const Fetched fetched = Fetch(request);
    EXPECT_FALSE(fetched.ok);
    EXPECT_EQ(FailureReason::Cancelled, fetched.status.reason);
    EXPECT_EQ(0, server.RequestCount());
}

struct RequestBytesCase {
    const char* name;
    // Appended to the server's address, to try a configured address that ends in a slash.
    const char* urlSuffix;
    wxString region;
    wxString acceptLanguage;
    std::string target;
    Lines headers; // besides Host, sorted
};

// The fixed parts around the region code. The tables and checks below join them with an already
// encoded code, so a change of the path is made here once.
const std::string kPathStart = "/es/eltiempo/observacion/ultimosdatos.csv?k=";
const std::string kPathEnd = "&datos=det&w=0&f=temperatura&x=h24";

// A trailing slash in the address must not double the one that starts the path. The region is
// encoded byte by byte: the space gives %20 and the ñ, two bytes in UTF-8, gives %C3%B1, so "&",
// "=" and "#" can't alter the query. The language is cut at its first line break, which leaves
// "ca_ES" and no added header.
const RequestBytesCase kRequestBytesCases[] = {
    { "WithLanguage", "", "8001", "es_ES", kPathStart + "8001" + kPathEnd,
        { "Accept-Language: es_ES", "User-Agent: Mozilla" } },
    { "WithoutLanguageTrailingSlash", "/", "8001", "", kPathStart + "8001" + kPathEnd,
        { "User-Agent: Mozilla" } },
    { "RegionEncoded", "", wxString::FromUTF8("a b/\xC3\xB1&=#"), "",
        kPathStart + "a%20b%2F%C3%B1%26%3D%23" + kPathEnd, { "User-Agent: Mozilla" } },
    { "LanguageCannotAddHeaders", "", "8001", "ca_ES\r\nX-Added: 1", kPathStart + "8001" + kPathEnd,
        { "Accept-Language: ca_ES", "User-Agent: Mozilla" } },
};

void PrintTo(const RequestBytesCase& c, std::ostream* os)
{
    *os << c.name;
}

class RequestBytes : public ::testing::TestWithParam<RequestBytesCase> { };

TEST_P(RequestBytes, AreExactlyTheseLines)
{
    const RequestBytesCase& c = GetParam();
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ObservationRequest request = RequestTo(server.Url() + c.urlSuffix, c.region);
    request.acceptLanguage = c.acceptLanguage;
    ASSERT_TRUE(Fetch(request).ok);

    const std::string raw = server.LastRequest();
    const auto headEnd = raw.find("\r\n\r\n");
    ASSERT_NE(std::string::npos, headEnd) << raw;
    // The blank line's four bytes must be the last ones received, so the request carries nothing
    // after its head.
    EXPECT_EQ(raw.size(), headEnd + 4) << "no body";
    Lines lines;
    // The bound takes in the CR LF of the last header but stops before the blank line: after that
    // header pos equals headEnd + 2 and the loop ends, so no empty line is collected.
    for (std::size_t pos = 0; pos < headEnd + 2;) {
        const auto end = raw.find("\r\n", pos);
        lines.push_back(raw.substr(pos, end - pos));
        pos = end + 2;
    }
    EXPECT_EQ("GET " + c.target + " HTTP/1.0", lines.front());
    Lines expectedHeaders = c.headers;
    // The host includes the port, which is known only once the server runs, so this header can't
    // stand in the table.
    expectedHeaders.push_back("Host: " + server.Url().substr(std::string("http://").size()));
    // Both lists are sorted because the order of headers carries no meaning here. Comparing the
    // whole lists also catches a header that was added unasked.
    std::sort(expectedHeaders.begin(), expectedHeaders.end());
    Lines headers(lines.begin() + 1, lines.end());
    std::sort(headers.begin(), headers.end());
    EXPECT_EQ(expectedHeaders, headers);
}

INSTANTIATE_TEST_SUITE_P(, RequestBytes, ::testing::ValuesIn(kRequestBytesCases),
    [](const ::testing::TestParamInfo<RequestBytesCase>& info) { return info.param.name; });

TEST(ObservationRequest, PathCarriesTheRegionCode)
{
    EXPECT_EQ(kPathStart + "0201" + kPathEnd, RegionFilePath("0201"));
    // Letters, digits and "-._~" pass unchanged, while "+", "%" and "?" are encoded. An unencoded
    // "+" could be read as a space, and a bare "%" as the start of an escape.
    EXPECT_EQ(kPathStart + "AZaz09-._~%2B%25%3F" + kPathEnd, RegionFilePath("AZaz09-._~+%?"));
}

// A redirect is followed to the moved file, whatever its status; the
// redirect's own body never reaches the sink.
TEST(ObservationRequest, FollowsRedirects)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    for (const char* mode :
        { "status-301", "status-302", "status-303", "status-307", "status-308" }) {
        SCOPED_TRACE(mode);
        std::vector<wxString> notes;
        ObservationRequest request = RequestTo(server.Url(), mode);
        // The sink for notes keeps a reference to the vector, which therefore has to outlive the
        // fetch. Both are made anew for each status, so the count below is for one redirect.
        request.note = [&notes](const wxString& line) { notes.push_back(line); };
        const Fetched fetched = Fetch(request);
        EXPECT_TRUE(fetched.ok);
        EXPECT_EQ(FailureReason::None, fetched.status.reason);
        EXPECT_EQ(200, fetched.status.httpStatus);
        EXPECT_EQ(kCsvLines, fetched.lines);
        ASSERT_EQ(1u, notes.size());
        // Notes number the redirects from 1 and give the full target, though the first request
        // went to another path on the same server.
        EXPECT_EQ("redirect 1 to " + server.Url() + "/moved?k=moved", notes[0].ToStdString());
    }
}

struct RedirectCase {
    const char* name;
    std::string location; // "{url}" stands for the server's own address
    // The first request counts too: 1 means that the redirect was refused without a second request
    // to this server.
    int requests; // that reach the server
};

void PrintTo(const RedirectCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedRedirects : public ::testing::TestWithParam<RedirectCase> { };

TEST_P(RefusedRedirects, EndTheRequest)
{
    const RedirectCase& c = GetParam();
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    std::string location = c.location;
    // The server's port is not known when the table is built, so the mark is replaced at run time;
    // 5 is the length of "{url}". Rows without the mark are used as they are.
    const auto mark = location.find("{url}");
    if (mark != std::string::npos)
        location.replace(mark, 5, server.Url());
    ASSERT_TRUE(server.SetLocation(location));
    std::vector<wxString> notes;
    ObservationRequest request = RequestTo(server.Url(), "status-302");
    request.note = [&notes](const wxString& line) { notes.push_back(line); };

    const Fetched fetched = Fetch(request);
    EXPECT_FALSE(fetched.ok);
    EXPECT_EQ(FailureReason::RedirectRefused, fetched.status.reason);
    // Neither the redirect's own body nor anything from its target may reach the sink.
    EXPECT_TRUE(fetched.lines.empty());
    EXPECT_EQ(c.requests, server.RequestCount());
    // A refusal leaves a note as well, so the log can tell why the download ended.
    EXPECT_FALSE(notes.empty());
}

// A mirror's address may carry a user and password: the redirect's note,
// which the log keeps, names the address without them.
TEST(ObservationRequest, RedirectNoteHidesThePasswordOfTheAddress)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    // The target is relative, so it is resolved against the address that holds the user and
    // password. That is how they could find their way into the note.
    ASSERT_TRUE(server.SetLocation("/moved?k=8001"));
    std::string url = server.Url();
    // The 3 skips "://", which puts the user and password directly before the host.
    url.insert(url.find("://") + 3, "radio:S3CRET-PW@");
    std::vector<wxString> notes;
    ObservationRequest request = RequestTo(url, "status-302");
    request.note = [&notes](const wxString& line) { notes.push_back(line); };
    // The result is not looked at: only the notes matter here, and the check below makes sure
    // there are some.
    Fetch(request);
    ASSERT_FALSE(notes.empty());
    for (const wxString& note : notes) {
        EXPECT_FALSE(note.Contains("S3CRET-PW")) << note;
        EXPECT_FALSE(note.Contains("radio:")) << note;
    }
}

// In the last row the first request and five followed redirects make 6 requests; the sixth
// redirect is refused. The other two rows are turned down by their address alone, so the target
// needs no server behind it.
const RedirectCase kRefusedRedirects[] = {
    // localhost is the same machine, but not the host the settings name.
    { "OtherHost", "http://localhost:1/file.csv?k=8001", 1 },
    { "OtherScheme", "ftp://127.0.0.1/file.csv", 1 },
    // Each answer sends the client back to the same redirect: five are followed.
    { "TooMany", "{url}/moved?k=status-302", 6 },
};

INSTANTIATE_TEST_SUITE_P(, RefusedRedirects, ::testing::ValuesIn(kRefusedRedirects),
    [](const ::testing::TestParamInfo<RedirectCase>& info) { return info.param.name; });

TEST(ObservationRequest, AllowedAddresses)
{
    // An address passes if its host is the server's own, on whatever port, or lies in the trusted
    // domain. The domain must match at a dot, without regard to case: a name that merely ends in
    // the same letters fails, and so does one that continues after it. Going from https to http
    // fails even on the same host, and text that is no web address fails too.
    const struct {
        const char* url;
        const char* server;
        bool allowed;
        // Rows that leave this out get the usual domain. An empty text trusts no domain at all,
        // which leaves only the server's own host.
        const char* trusted = "aemet.es";
    } cases[] = {
        { "https://www.aemet.es/x.csv", "https://www.aemet.es", true },
        { "https://opendata.aemet.es/opendata/sh/1", "https://www.aemet.es", true },
        { "https://AEMET.ES/x", "https://www.aemet.es", true },
        { "http://127.0.0.1:8080/x", "http://127.0.0.1:8080", true },
        { "http://127.0.0.1:9090/x", "http://127.0.0.1:8080", true }, // same host
        { "http://www.aemet.es/x.csv", "https://www.aemet.es", false }, // https to http
        { "https://notaemet.es/x", "https://www.aemet.es", false },
        { "https://aemet.es.example.com/x", "https://www.aemet.es", false },
        { "https://mirror.example/x", "https://www.aemet.es", false },
        { "file:///etc/passwd", "https://www.aemet.es", false },
        { "not an address", "https://www.aemet.es", false },
        { "https://opendata.aemet.es/x", "https://www.aemet.es", false, "" }, // nothing trusted
        { "https://www.aemet.es/x", "https://www.aemet.es", true, "" }, // the server itself
        { "https://cdn.Mirror.example/x", "https://www.aemet.es", true, "MIRROR.example" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.allowed, IsAllowedAddress(c.url, c.server, c.trusted))
            << c.url << " from " << c.server << " trusting " << c.trusted;
}

TEST(ObservationRequest, RetryAfterOfABusyServer)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    // The header stays set on the server for all three requests below, so the 0 for status 500
    // comes from the client ignoring it, not from its absence.
    ASSERT_TRUE(server.SetHeaders("Retry-After: 120"));
    for (const char* mode : { "status-429", "status-503" }) {
        SCOPED_TRACE(mode);
        const Fetched fetched = Fetch(RequestTo(server.Url(), mode));
        EXPECT_EQ(FailureReason::HttpStatus, fetched.status.reason);
        EXPECT_EQ(120, fetched.status.retryAfterSeconds);
    }
    // Other statuses carry none.
    EXPECT_EQ(0, Fetch(RequestTo(server.Url(), "status-500")).status.retryAfterSeconds);
}

TEST(ObservationRequest, CompressedBodyIsNamed)
{
    // The length is given because the fourth byte is zero, where a plain C string would end. The
    // text after it ends in a line end, so the body can't be refused merely for lacking one.
    const std::string gzipped = std::string("\x1f\x8b\x08\x00", 4) + "rest of it\r\n";
    // Each sign must be enough by itself: the first case announces gzip over a plain body, the
    // second sends gzip's opening bytes without a header.
    const struct {
        const char* name;
        std::string headers;
        std::string body;
    } cases[] = {
        { "header", "Content-Encoding: gzip", kCsv },
        { "magic bytes", "", gzipped },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server;
        ASSERT_TRUE(server.IsRunning());
        ASSERT_TRUE(server.SetBody(c.body));
        ASSERT_TRUE(server.SetHeaders(c.headers));
        const Fetched fetched = Fetch(RequestTo(server.Url(), "8001"));
        EXPECT_FALSE(fetched.ok);
        EXPECT_EQ(FailureReason::CompressedBody, fetched.status.reason);
        EXPECT_TRUE(fetched.lines.empty());
    }
}

TEST(ObservationRequest, IdentityEncodingIsNoCompression)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    // "identity" is the HTTP name for no encoding, so the mere presence of Content-Encoding must
    // not refuse a readable body.
    ASSERT_TRUE(server.SetHeaders("Content-Encoding: identity"));
    EXPECT_EQ(kCsvLines, Fetch(RequestTo(server.Url(), "8001")).lines);
}

TEST(ObservationRequest, HttpsToAPlainPortIsNamed)
{
#ifdef _WIN32
    // Windows' TLS waits for the silent server's answer until the connection
    // phase times out, and libcurl then says no more than that: a timeout is
    // all that can be told.
    GTEST_SKIP() << "Schannel reports a silent plain port as a plain timeout";
#endif
    TestServer server; // plain HTTP; it waits for a request line that never comes
    ASSERT_TRUE(server.IsRunning());
    std::string url = server.Url();
    // Replaces the four letters of "http" and keeps host and port, so the client starts a TLS
    // handshake with a server that speaks plain HTTP.
    url.replace(0, 4, "https");
    ObservationRequest request = RequestTo(url, "8001");
    // The short time-out ends the silent handshake, while the deadline is too far off to do so.
    // The elapsed time below 10 s confirms which one acted. The reason names the unanswered TLS
    // and not a plain time-out, which points the user to a wrong scheme or port.
    request.timeout = 1s;
    request.deadline = 20s;
    const auto start = std::chrono::steady_clock::now();
    const Fetched fetched = Fetch(request);
    EXPECT_EQ(FailureReason::TlsNotAnswered, fetched.status.reason);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(ObservationRequest, MissingCaFileIsNamedBeforeConnecting)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    std::string url = server.Url();
    url.replace(0, 4, "https");
    ObservationRequest request = RequestTo(url, "8001");
    // The folder doesn't exist, so the file can't be read. That gets a reason of its own, since a
    // general TLS failure would send the user looking at the server and not at the setting.
    request.server.caFile = "/no/such/folder/ca.pem";
    const Fetched fetched = Fetch(request);
    EXPECT_EQ(FailureReason::CaFileUnreadable, fetched.status.reason);
    EXPECT_EQ(0, server.RequestCount());
}

TEST(ObservationRequest, ExtraHeadersAreSentWhole)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    ObservationRequest request = RequestTo(server.Url(), "8001");
    // The first header must arrive unchanged. The second is cut at its line break, so just "X-Two:
    // a" goes out and the text after the break does not become a header.
    request.headers = { "api_key: abc123", "X-Two: a\r\nX-Injected: 1" };
    ASSERT_TRUE(Fetch(request).ok);
    const std::string raw = server.LastRequest();
    // The line ends on both sides make this match a whole header line; the request line always
    // comes first, so each header has a CR LF before it.
    EXPECT_NE(std::string::npos, raw.find("\r\napi_key: abc123\r\n")) << raw;
    EXPECT_NE(std::string::npos, raw.find("\r\nX-Two: a\r\n")) << raw;
    EXPECT_EQ(std::string::npos, raw.find("X-Injected")) << raw;
}

// Makes the certificates once for a suite, not once for each test. HttpsCases inherits these
// functions but counts as a suite of its own, so it makes and drops its own set through the same
// static pointer. The pointer is filled only between the two calls, so tests may use it but
// nothing at namespace scope may.
class Https : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { s_certificates.reset(); }
    static std::unique_ptr<TestCertificates> s_certificates;
};
std::unique_ptr<TestCertificates> Https::s_certificates;

struct HttpsCase {
    const char* name;
    // A pointer to a member function, because the table is built before any certificates exist.
    // The test calls it later on the suite's object.
    TestServer::Tls (TestCertificates::*certificate)() const;
    bool withTestCa;
    bool ok;
};

// Only the first row may succeed, and each other row changes one thing: who signed the
// certificate, the host name in it, or whether the client knows the test CA. The last row uses the
// same certificate as the first, so the missing CA alone makes it fail.
const HttpsCase kHttpsCases[] = {
    { "SignedByTestCa", &TestCertificates::Trusted, true, true },
    { "SelfSigned", &TestCertificates::SelfSigned, true, false },
    { "OtherHostName", &TestCertificates::OtherHost, true, false },
    { "TestCaNotGiven", &TestCertificates::Trusted, false, false },
};

void PrintTo(const HttpsCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface is used and not TestWithParam, since Https already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class HttpsCases : public Https, public ::testing::WithParamInterface<HttpsCase> { };

TEST_P(HttpsCases, VerifiesTheServer)
{
    const HttpsCase& c = GetParam();
    ASSERT_TRUE(s_certificates->IsOk());
    // The outer parentheses are needed because a call binds more tightly than the member pointer
    // operator.
    TestServer server((*s_certificates.*c.certificate)());
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    ObservationRequest request = RequestTo(server.Url(), "8001");
    // Without it the request keeps its default, which doesn't know the test CA, so the check has
    // to fail.
    if (c.withTestCa)
        request.server.caFile = s_certificates->CaFile();

    const Fetched fetched = Fetch(request);
    EXPECT_EQ(c.ok, fetched.ok);
    EXPECT_EQ(c.ok ? FailureReason::None : FailureReason::TlsFailed, fetched.status.reason);
    EXPECT_EQ(c.ok ? kCsvLines : Lines(), fetched.lines);
    // The request itself never reaches a server that failed the check.
    EXPECT_EQ(c.ok ? 1 : 0, server.RequestCount());
}

TEST_F(Https, NeverFollowsARedirectToPlainHttp)
{
    ASSERT_TRUE(s_certificates->IsOk());
    // Two servers are needed: the secure one sends the redirect and the plain one only counts
    // requests. Its count of 0 shows that the client refused before connecting, not after reading
    // an answer.
    TestServer plain;
    TestServer secure(s_certificates->Trusted());
    ASSERT_TRUE(plain.IsRunning() && secure.IsRunning());
    ASSERT_TRUE(plain.SetBody(kCsv));
    ASSERT_TRUE(secure.SetLocation(plain.Url() + "/moved?k=8001"));
    ObservationRequest request = RequestTo(secure.Url(), "status-301");
    // The secure server has to pass verification first; otherwise the fetch would end with a TLS
    // failure and the redirect would never be seen.
    request.server.caFile = s_certificates->CaFile();
    const Fetched fetched = Fetch(request);
    EXPECT_EQ(FailureReason::RedirectRefused, fetched.status.reason);
    EXPECT_EQ(0, plain.RequestCount());
}

INSTANTIATE_TEST_SUITE_P(, HttpsCases, ::testing::ValuesIn(kHttpsCases),
    [](const ::testing::TestParamInfo<HttpsCase>& info) { return info.param.name; });

} // namespace
