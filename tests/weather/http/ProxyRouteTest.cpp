/*
 * Each fetch here runs against a TestServer, either straight or by way of a second TestServer
 * standing in as the proxy. The route is judged from outside the client: by the request lines the
 * proxy recorded, by how many requests reached the server, and by the reason left in the
 * DownloadStatus. Every test that fetches holds a ProxyEnvironment during its fetches, so the
 * machine's own proxy variables have no say. A few tests skip the network and ask BypassesProxy,
 * EnvironmentProxy or ChooseProxy directly.
 */
#include "weather/http/ObservationRequest.h"
#include "weather/source/AgencyAddress.h"
#include "weather/http/ProxyChoice.h"

#include "support/ScopedEnv.h"
#include "support/TestCertificates.h"
#include "support/TestServer.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// 29 bytes in all: 9 for the heading line and 20 for the station's, line ends included. The body
// limit test counts on kCsv.size() being exactly what the server sends.
const std::string kCsv = "\"Title\"\r\n\"Station A\",\"12.5\"\r\n";
// Nothing listens there: connections are refused at once.
const char kDeadProxy[] = "http://127.0.0.1:1";

// Every proxy variable of the environment cleared for the test, then the
// ones it names set.
class ProxyEnvironment {
public:
    ProxyEnvironment()
    {
        for (const char* name : { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                 "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY" })
            m_cleared.push_back(std::make_unique<ScopedEnv>(name, nullptr));
    }
    // The value holds for as long as this object lives, so it has to outlive the fetch that should
    // see it.
    void Set(const char* name, const std::string& value)
    {
        m_set.push_back(std::make_unique<ScopedEnv>(name, wxString::FromUTF8(value)));
    }

private:
    // Declared before m_set, hence destroyed after it: the values a test set go first, then the
    // clearings beneath them. Swapping the two members would swap that order.
    std::vector<std::unique_ptr<ScopedEnv>> m_cleared;
    std::vector<std::unique_ptr<ScopedEnv>> m_set;
};

// Tells whether the proxy recorded a request line beginning with `start`. rfind from position 0
// can match only at the front, so a URL further along the line does not count. With no requests
// recorded the answer is false.
bool Went(TestServer& proxy, const std::string& start)
{
    const std::vector<std::string> lines = proxy.RequestLines();
    return std::any_of(lines.begin(), lines.end(),
        [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
}

// Drops the fetched body and the success flag: callers judge by the status alone. Tests that need
// the body, the flag or another target build their own ObservationRequest.
DownloadStatus FetchFrom(
    const std::string& url, const wxString& proxySetting, const std::string& caFile = "")
{
    ObservationRequest request;
    request.server.url = url;
    request.server.proxy = proxySetting;
    request.server.caFile = caFile;
    request.target = RegionFilePath("8001");
    request.timeout = 10s;
    DownloadStatus status;
    std::string body;
    FetchObservationBody(request, body, &status);
    return status;
}

// In the environment column Nowhere leaves http_proxy unset; in the setting column it means that
// `word` is used as the setting.
enum class ProxyAt { Nowhere, Live, Dead };

struct ProxyCase {
    const char* name;
    ProxyAt environment; // http_proxy
    ProxyAt setting; // server/proxy: Nowhere is the word given in `word`
    const char* word; // with ProxyAt::Nowhere: "" or "none"
    // Also decides how many requests must reach the server: one for None, otherwise none.
    FailureReason reason;
    // Whether the live proxy saw the request. It is false for a dead proxy too, since nothing
    // there could record anything.
    bool throughProxy;
};

// Where a source has to be ignored, ProxyAt::Dead makes a mistake show as a failed fetch: "NONE"
// against a dead http_proxy succeeds only if the word is understood in capitals. With a live one
// it shows in throughProxy instead.
const ProxyCase kProxyCases[] = {
    { "EmptySettingTakesTheEnvironments", ProxyAt::Live, ProxyAt::Nowhere, "", FailureReason::None,
        true },
    { "EmptySettingWithoutEnvironmentGoesStraight", ProxyAt::Nowhere, ProxyAt::Nowhere, "",
        FailureReason::None, false },
    { "NoneBypassesTheEnvironments", ProxyAt::Live, ProxyAt::Nowhere, "none", FailureReason::None,
        false },
    { "NoneInCapitalsToo", ProxyAt::Dead, ProxyAt::Nowhere, "NONE", FailureReason::None, false },
    { "AddressIsUsed", ProxyAt::Nowhere, ProxyAt::Live, "", FailureReason::None, true },
    { "AddressWinsOverTheEnvironment", ProxyAt::Dead, ProxyAt::Live, "", FailureReason::None,
        true },
    { "UnreachableAddressIsNamed", ProxyAt::Nowhere, ProxyAt::Dead, "", FailureReason::ProxyFailed,
        false },
    { "UnreachableEnvironmentProxyIsNamed", ProxyAt::Dead, ProxyAt::Nowhere, "",
        FailureReason::ProxyFailed, false },
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// bytes of the struct.
void PrintTo(const ProxyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProxyCases : public ::testing::TestWithParam<ProxyCase> { };

TEST_P(ProxyCases, ChooseTheRoute)
{
    const ProxyCase& c = GetParam();
    TestServer server;
    TestServer proxy;
    ASSERT_TRUE(server.IsRunning() && proxy.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    // Meant for Live and Dead only: Nowhere would come out as the dead address, so both uses below
    // rule it out first.
    const auto address
        = [&proxy](ProxyAt at) { return at == ProxyAt::Live ? proxy.Url() : kDeadProxy; };
    ProxyEnvironment environment;
    if (c.environment != ProxyAt::Nowhere)
        environment.Set("http_proxy", address(c.environment));
    const wxString setting
        = c.setting == ProxyAt::Nowhere ? wxString(c.word) : wxString::FromUTF8(address(c.setting));

    const DownloadStatus status = FetchFrom(server.Url(), setting);
    EXPECT_EQ(c.reason, status.reason);
    EXPECT_EQ(c.throughProxy, Went(proxy, "GET " + server.Url() + "/")) << proxy.RequestCount();
    // The live proxy passes the request on, so the server counts one by either route. With a dead
    // proxy the count must stay 0: the client may not quietly fall back to a direct connection.
    EXPECT_EQ(c.reason == FailureReason::None ? 1 : 0, server.RequestCount());
}

// The names become part of the test names, so each must be unique and made of letters and digits.
// The prefix is left empty, which gives ProxyCases.ChooseTheRoute/AddressIsUsed and the like.
INSTANTIATE_TEST_SUITE_P(, ProxyCases, ::testing::ValuesIn(kProxyCases),
    [](const ::testing::TestParamInfo<ProxyCase>& info) { return info.param.name; });

TEST(ProxyRoute, NoProxyListIsHonoured)
{
    TestServer server;
    TestServer proxy;
    ASSERT_TRUE(server.IsRunning() && proxy.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    ProxyEnvironment environment;
    // A dead proxy makes success proof of the bypass: if the list were ignored, the fetch would
    // end in ProxyFailed.
    environment.Set("http_proxy", kDeadProxy);
    // The server's host comes second, so the list has to be split at the comma to match.
    environment.Set("no_proxy", "example.org,127.0.0.1");
    EXPECT_EQ(FailureReason::None, FetchFrom(server.Url(), "").reason);
}

TEST(ProxyRoute, BypassListMatchesWholeNameParts)
{
    EXPECT_TRUE(BypassesProxy("example.org, .aemet.es", "www.aemet.es"));
    EXPECT_TRUE(BypassesProxy("aemet.es", "AEMET.ES"));
    EXPECT_TRUE(BypassesProxy("*", "anything"));
    // Ending in the same letters is not enough: what precedes the match must be a dot or the start
    // of the name.
    EXPECT_FALSE(BypassesProxy("aemet.es", "notaemet.es"));
    EXPECT_FALSE(BypassesProxy("", "www.aemet.es"));
}

TEST(ProxyRoute, EnvironmentNamesFollowTheScheme)
{
    ProxyEnvironment environment;
#ifndef _WIN32
    // Never read: a CGI program's header could set it. Windows' names know
    // no case, so there it is http_proxy itself.
    environment.Set("HTTP_PROXY", "http://upper:1");
#endif
    environment.Set("HTTPS_PROXY", "http://secure:2");
    // The fallback for a scheme without a variable of its own: http ends up here, while https
    // finds HTTPS_PROXY first.
    environment.Set("all_proxy", "http://every:3");
    EXPECT_EQ("http://every:3", EnvironmentProxy("http").address);
    EXPECT_EQ("http://secure:2", EnvironmentProxy("https").address);
    // A message names the variable the address came from.
    EXPECT_EQ("all_proxy", EnvironmentProxy("http").origin);
#ifdef _WIN32
    EXPECT_EQ("https_proxy", EnvironmentProxy("https").origin); // the same name there
#else
    // Only the capitals were set, and the origin keeps that spelling so that the user can find the
    // variable.
    EXPECT_EQ("HTTPS_PROXY", EnvironmentProxy("https").origin);
#endif
}

TEST(ProxyRoute, AFailedProxyIsNamedByWhereItCameFrom)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ProxyEnvironment environment;
    environment.Set("http_proxy", kDeadProxy);
    const DownloadStatus fromEnvironment = FetchFrom(server.Url(), "");
    EXPECT_EQ(FailureReason::ProxyFailed, fromEnvironment.reason);
    EXPECT_EQ("http_proxy", fromEnvironment.proxyOrigin);
    // http_proxy is still set to the same dead address, so the origin alone tells which of the two
    // was used.
    const DownloadStatus fromSetting = FetchFrom(server.Url(), kDeadProxy);
    EXPECT_EQ(FailureReason::ProxyFailed, fromSetting.reason);
    EXPECT_EQ("server/proxy", fromSetting.proxyOrigin);
    // "none" settles the matter before the environment is looked at: the origin stays empty
    // although http_proxy is set.
    EXPECT_EQ("", ChooseProxy("none", "http").origin);
}

// One set of certificates serves the whole suite. It exists from SetUpTestSuite to
// TearDownTestSuite, so the tests must treat it as shared.
class HttpsThroughProxy : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { s_certificates.reset(); }
    static std::unique_ptr<TestCertificates> s_certificates;
};
std::unique_ptr<TestCertificates> HttpsThroughProxy::s_certificates;

// The tunnel carries the server's own handshake: its certificate is checked
// as without a proxy, and the redirect rules still hold.
TEST_F(HttpsThroughProxy, KeepsTheServersChecks)
{
    ASSERT_TRUE(s_certificates->IsOk());
    TestServer trusted(s_certificates->Trusted());
    TestServer selfSigned(s_certificates->SelfSigned());
    TestServer plain;
    TestServer proxy;
    ASSERT_TRUE(
        trusted.IsRunning() && selfSigned.IsRunning() && plain.IsRunning() && proxy.IsRunning());
    ASSERT_TRUE(trusted.SetBody(kCsv));
    // Nothing is set in it, but it is needed: a no_proxy naming the loopback address could
    // otherwise send the fetches past the proxy.
    ProxyEnvironment environment;
    const wxString via = wxString::FromUTF8(proxy.Url());

    EXPECT_EQ(FailureReason::None, FetchFrom(trusted.Url(), via, s_certificates->CaFile()).reason);
    // For https the proxy is asked for a tunnel to host and port, not for a URL, hence CONNECT
    // instead of GET.
    EXPECT_TRUE(Went(proxy, "CONNECT 127.0.0.1:"));

    // The proxy itself works here, so the failure must be told as TlsFailed and not as
    // ProxyFailed.
    EXPECT_EQ(FailureReason::TlsFailed,
        FetchFrom(selfSigned.Url(), via, s_certificates->CaFile()).reason);

    // The redirect leads from https to plain http, the step down that has to be refused.
    ASSERT_TRUE(trusted.SetLocation(plain.Url() + "/moved?k=8001"));
    ObservationRequest request;
    request.server.url = trusted.Url();
    request.server.proxy = via;
    request.server.caFile = s_certificates->CaFile();
    request.target = RegionFilePath("status-301");
    request.timeout = 10s;
    DownloadStatus status;
    std::string body;
    EXPECT_FALSE(FetchObservationBody(request, body, &status));
    EXPECT_EQ(FailureReason::RedirectRefused, status.reason);
    // The refusal comes before any contact: an untouched count shows the redirect was not followed
    // first and rejected later.
    EXPECT_EQ(0, plain.RequestCount());
}

} // namespace

namespace {

// A proxy that wants a password is the proxy's failure, not the agency's
// server answering 407, and it says so.
TEST(ProxyRoute, AProxyThatWantsAPasswordIsTheProxysFailure)
{
    TestServer server;
    TestServer proxy;
    ASSERT_TRUE(server.IsRunning() && proxy.IsRunning());
    ProxyEnvironment environment;
    ObservationRequest request;
    request.server.url = server.Url();
    request.server.proxy = wxString::FromUTF8(proxy.Url());
    // The loopback proxy passes the request on: the 407 comes back through
    // it, as a proxy's own would.
    request.target = RegionFilePath("status-407");
    request.timeout = 10s;
    DownloadStatus status;
    std::string body;
    EXPECT_FALSE(FetchObservationBody(request, body, &status));
    EXPECT_EQ(FailureReason::ProxyFailed, status.reason);
    EXPECT_EQ(407, status.httpStatus);
    // One reason has two texts, picked by the HTTP status: 407 means the proxy answered and wants
    // credentials, 0 that no answer came.
    EXPECT_EQ("the proxy server wants a password", FailureReasonText(status.reason, 407));
    EXPECT_EQ("the proxy server could not be reached", FailureReasonText(status.reason, 0));
}

// A body past the limit has its own reason: nothing was cut by the network.
TEST(ObservationBody, LongerThanTheLimitIsTooLarge)
{
    TestServer server;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_TRUE(server.SetBody(kCsv));
    ProxyEnvironment environment;
    ObservationRequest request;
    request.server.url = server.Url();
    request.target = RegionFilePath("8001");
    request.timeout = 10s;
    DownloadStatus status;
    std::string body;
    // The limit is inclusive: with 28 bytes allowed the 29 of kCsv are refused, with 29 they pass.
    EXPECT_FALSE(FetchObservationBody(request, body, &status, kCsv.size() - 1));
    EXPECT_EQ(FailureReason::BodyTooLarge, status.reason);
    EXPECT_TRUE(FetchObservationBody(request, body, &status, kCsv.size()));
    // The same string served the failed fetch, so equality also shows that nothing of that try is
    // left in front.
    EXPECT_EQ(kCsv, body);
}

} // namespace
