#include "weather/http/ObservationRequest.h"

#include "weather/http/AddressForLog.h"

#include "weather/http/CaBundle.h"
#include "weather/http/HttpLibrary.h"
#include "weather/http/ProxyChoice.h"

#include <wx/filename.h>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

const long kMaxRedirects = 5;

// Counts the request as in flight for as long as it runs, so the library is
// not cleaned up from under it.
class RequestInFlight {
public:
    RequestInFlight() { HttpLibrary::RequestStarted(); }
    ~RequestInFlight() { HttpLibrary::RequestEnded(); }
    RequestInFlight(const RequestInFlight&) = delete;
    RequestInFlight& operator=(const RequestInFlight&) = delete;
};

struct EasyHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// Why the progress callback ended a transfer.
enum class Abort { None, Cancelled, Idle, Deadline };

// What the callbacks of one transfer share.
struct Transfer {
    CURL* handle = nullptr;
    const ObservationRequest* request = nullptr;
    const ByteSink* sink = nullptr;
    std::string url; // the first address asked for
    bool https = false;
    bool throughProxy = false; // the first address goes through a proxy
    bool connected = false;
    bool sinkStopped = false;
    bool encoded = false; // the current answer names a Content-Encoding
    bool compressed = false; // a compressed body arrived unasked
    bool redirectRefused = false;
    int redirects = 0; // Location headers of redirects met
    Abort abort = Abort::None;
    std::uint64_t bodyBytes = 0;
    Clock::time_point started = Clock::now();
    Clock::time_point lastActivity = started;
    char error[CURL_ERROR_SIZE] = {};

    long Status() const
    {
        long code = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    bool StatusAccepted() const
    {
        const long code = Status();
        return code >= 200 && code <= 299;
    }
};

std::string ServerBase(const ServerConfig& server)
{
    std::string base = server.url.utf8_string();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

bool IsWholeAddress(const std::string& target)
{
    const auto starts = [&target](const char* prefix) {
        const std::size_t length = std::strlen(prefix);
        return target.size() >= length
            && std::equal(prefix, prefix + length, target.begin(),
                [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return starts("http://") || starts("https://");
}

std::string RequestUrl(const ObservationRequest& request)
{
    if (IsWholeAddress(request.target))
        return request.target;
    return ServerBase(request.server) + request.target;
}

// A header value ends at the first control character, so that it cannot
// break the request apart or add headers of its own.
std::string HeaderValue(const std::string& text)
{
    const auto end = std::find_if(text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return std::string(text.begin(), end);
}

// The value of the current answer's index-th header of that name; empty
// when it has none.
std::string ResponseHeader(CURL* handle, const char* name, std::size_t index = 0)
{
    curl_header* header = nullptr;
    if (curl_easy_header(handle, name, index, CURLH_HEADER, -1, &header) != CURLHE_OK || !header)
        return std::string();
    return header->value ? header->value : "";
}

// How many headers of that name the current answer has.
std::size_t ResponseHeaderCount(CURL* handle, const char* name)
{
    curl_header* header = nullptr;
    if (curl_easy_header(handle, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK || !header)
        return 0;
    return header->amount;
}

// "Content-Encoding: identity" (or empty) asks nothing of the reader.
bool NamesAnEncoding(std::string value)
{
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    value = value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
    std::transform(value.begin(), value.end(), value.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return value != "identity";
}

// The statuses libcurl follows a Location of.
bool IsRedirectStatus(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Host and scheme of an address, lower case, through libcurl's own parser.
struct AddressParts {
    std::string scheme;
    std::string host;
};

bool PartsOf(const std::string& url, AddressParts& parts)
{
    CURLU* handle = curl_url();
    if (!handle)
        return false;
    bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    ok = ok && curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    ok = ok && curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        parts.scheme = scheme;
        parts.host = host;
        for (std::string* text : { &parts.scheme, &parts.host })
            std::transform(text->begin(), text->end(), text->begin(), [](char c) {
                return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            });
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(handle);
    return ok;
}

// The domain itself or one of its subdomains; the host is lower case.
bool InDomain(const std::string& host, std::string domain)
{
    if (domain.empty())
        return false;
    std::transform(domain.begin(), domain.end(), domain.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    const std::string subdomain = "." + domain;
    return host == domain
        || (host.size() > subdomain.size()
            && host.compare(host.size() - subdomain.size(), subdomain.size(), subdomain) == 0);
}

// Where a Location header sends the client, resolved against the address
// that answered, through libcurl's own URL parser.
std::string RedirectTarget(const Transfer& transfer, std::string value)
{
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    value = value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
    const char* effective = nullptr;
    curl_easy_getinfo(transfer.handle, CURLINFO_EFFECTIVE_URL, &effective);
    CURLU* handle = curl_url();
    if (!handle)
        return std::string();
    std::string target;
    char* resolved = nullptr;
    if (effective && curl_url_set(handle, CURLUPART_URL, effective, 0) == CURLUE_OK
        && curl_url_set(handle, CURLUPART_URL, value.c_str(), 0) == CURLUE_OK
        && curl_url_get(handle, CURLUPART_URL, &resolved, 0) == CURLUE_OK)
        target = resolved;
    curl_free(resolved);
    curl_url_cleanup(handle);
    return target;
}

// A redirect that leads where the program must not go ends the transfer
// before libcurl connects there.
bool CheckRedirect(Transfer& transfer, const std::string& location)
{
    const std::string to = RedirectTarget(transfer, location);
    const bool allowed = IsAllowedAddress(to, transfer.url, transfer.request->trustedDomain);
    ++transfer.redirects;
    if (transfer.request->note) {
        transfer.request->note(
            wxString::Format(allowed ? "redirect %d to %s" : "redirect %d refused: %s",
                transfer.redirects, wxString::FromUTF8(AddressForLog(to))));
    }
    transfer.redirectRefused = !allowed;
    return allowed;
}

void NoteActivity(Transfer& transfer)
{
    transfer.connected = true;
    transfer.lastActivity = Clock::now();
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    NoteActivity(transfer);
    if (transfer.request->header) {
        std::string line(data, bytes);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        transfer.request->header(line);
    }
    // The blank line ends each answer's headers (redirects and interim ones
    // included): libcurl holds them all then, and has not yet followed a
    // redirect.
    if (bytes > 2 || (bytes == 2 && data[0] != '\r') || (bytes == 1 && data[0] != '\n'))
        return bytes;
    transfer.encoded = false;
    const std::size_t encodings = ResponseHeaderCount(transfer.handle, "Content-Encoding");
    for (std::size_t i = 0; i < encodings; ++i)
        transfer.encoded = transfer.encoded
            || NamesAnEncoding(ResponseHeader(transfer.handle, "Content-Encoding", i));
    if (IsRedirectStatus(transfer.Status())) {
        if (ResponseHeaderCount(transfer.handle, "Location") > 0
            && !CheckRedirect(transfer, ResponseHeader(transfer.handle, "Location")))
            return 0;
    }
    return bytes;
}

// gzip's first two bytes.
bool LooksGzipped(const char* data, std::size_t size)
{
    return size >= 2 && static_cast<unsigned char>(data[0]) == 0x1F
        && static_cast<unsigned char>(data[1]) == 0x8B;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    NoteActivity(transfer);
    if (!transfer.StatusAccepted())
        return 0; // no error page wanted: end the transfer here
    // Nothing was asked to be compressed, so compressed bytes are nothing
    // the agency's parsers could read.
    if (transfer.encoded || (transfer.bodyBytes == 0 && LooksGzipped(data, bytes))) {
        transfer.compressed = true;
        return 0;
    }
    transfer.bodyBytes += bytes;
    if (!(*transfer.sink)(data, bytes)) {
        transfer.sinkStopped = true;
        return 0; // closes the connection: the rest is never transferred
    }
    return bytes;
}

// Called at least once a second while the transfer runs: the time-out for
// every wait after the connection (whose own time-out libcurl keeps), the
// deadline (libcurl keeps it too, to the millisecond) and the cancel flag.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const ObservationRequest& request = *transfer.request;
    const Clock::time_point now = Clock::now();
    if (request.cancel && request.cancel->load())
        transfer.abort = Abort::Cancelled;
    else if (now - transfer.started > EffectiveDeadline(request))
        transfer.abort = Abort::Deadline;
    else if (!transfer.connected) {
        curl_off_t pretransfer = 0;
        curl_easy_getinfo(transfer.handle, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
        if (pretransfer > 0)
            NoteActivity(transfer);
    } else if (now - transfer.lastActivity > request.timeout)
        transfer.abort = Abort::Idle;
    return transfer.abort == Abort::None ? 0 : 1;
}

bool IsTlsError(CURLcode code)
{
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return true;
    default:
        return false;
    }
}

// An https address pointed at a plain HTTP port: the other end answers the
// handshake with plain text (OpenSSL's words for it), or waits for a request
// line and never answers (the connection phase times out in the handshake,
// or the server gives up and closes).
bool HandshakeMetPlainHttp(const Transfer& transfer, CURLcode result)
{
    // A plain HTTP server that waits for a request line it never gets closes
    // the connection after a while: the handshake meets its end, no alert.
    static const char* const plainAnswer[] = { "wrong version number", "packet length too long",
        "unknown protocol", "http request", "unexpected eof", "ssl_error_syscall" };
    std::string text(transfer.error);
    std::transform(text.begin(), text.end(), text.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (result == CURLE_OPERATION_TIMEDOUT)
        return text.find("ssl") != std::string::npos || text.find("tls") != std::string::npos;
    return result == CURLE_SSL_CONNECT_ERROR
        && std::any_of(std::begin(plainAnswer), std::end(plainAnswer),
            [&text](const char* sign) { return text.find(sign) != std::string::npos; });
}

// Through a proxy every connection is the proxy's: a failure to connect is
// its failure, and so is a tunnel it would not open.
bool ProxyFailed(const Transfer& transfer, CURLcode result)
{
    long tunnelStatus = 0;
    curl_easy_getinfo(transfer.handle, CURLINFO_HTTP_CONNECTCODE, &tunnelStatus);
    if (tunnelStatus != 0 && (tunnelStatus < 200 || tunnelStatus > 299))
        return true;
    // A plain http address goes to the proxy itself: its 407 is its own.
    if (transfer.Status() == 407)
        return true;
    return result == CURLE_COULDNT_RESOLVE_PROXY || result == CURLE_COULDNT_CONNECT
        || result == CURLE_PROXY || result == CURLE_UNSUPPORTED_PROTOCOL;
}

// The reason a finished transfer failed, None when the body arrived whole.
FailureReason ReasonOf(const Transfer& transfer, CURLcode result)
{
    if (transfer.sinkStopped)
        return FailureReason::None;
    if (transfer.redirectRefused || result == CURLE_TOO_MANY_REDIRECTS)
        return FailureReason::RedirectRefused;
    if (transfer.compressed)
        return FailureReason::CompressedBody;
    switch (transfer.abort) {
    case Abort::Cancelled:
        return FailureReason::Cancelled;
    case Abort::Idle:
    case Abort::Deadline:
        return FailureReason::TimedOut;
    case Abort::None:
        break;
    }
    if (transfer.throughProxy && ProxyFailed(transfer, result))
        return FailureReason::ProxyFailed;
    if (transfer.https && HandshakeMetPlainHttp(transfer, result))
        return FailureReason::TlsNotAnswered;
    if (result != CURLE_OK && result != CURLE_WRITE_ERROR) {
        const FailureReason reason = FailureOfTransferCode(result);
        if (reason != FailureReason::ConnectionFailed)
            return reason;
    }
    const long status = transfer.Status();
    if (status > 0 && !transfer.StatusAccepted())
        return FailureReason::HttpStatus;
    if (result != CURLE_OK || status == 0)
        return FailureReason::ConnectionFailed; // refused, reset, sent nothing
    return FailureReason::None;
}

// libcurl takes a long: at least 1 ms, at most what a 32-bit long holds.
long Milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<long>(std::clamp<long long>(duration.count(), 1, LONG_MAX));
}

bool Append(HeaderList& list, const std::string& line)
{
    curl_slist* longer = curl_slist_append(list.get(), line.c_str());
    if (!longer)
        return false;
    list.release();
    list.reset(longer);
    return true;
}

HeaderList RequestHeaders(const ObservationRequest& request)
{
    HeaderList list(curl_slist_append(nullptr, "Accept:")); // drop libcurl's default
    const std::string language = HeaderValue(request.acceptLanguage.utf8_string());
    if (list && !language.empty() && !Append(list, "Accept-Language: " + language))
        return HeaderList();
    for (const std::string& header : request.headers) {
        if (list && !Append(list, HeaderValue(header)))
            return HeaderList();
    }
    return list;
}

bool Configure(CURL* curl, const ObservationRequest& request, const curl_slist* headers,
    Transfer& transfer, const std::string& caFile, const ProxyRoute& proxy)
{
    const long timeoutMs = Milliseconds(request.timeout);
    const long deadlineMs = Milliseconds(EffectiveDeadline(request));
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, transfer.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_DEFAULT_PROTOCOL, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    // 301, 302 and 303 after a GET stay GETs; the key header is never sent
    // on to another host (libcurl's default, kept on purpose).
    ok = ok && curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
    // The proxy is chosen here, never left to libcurl's own reading of the
    // environment, so that a failure can be told to be the proxy's. An https
    // address goes through a CONNECT tunnel: the certificate checks and the
    // redirect checks below stay those of the server itself.
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROXY, proxy.address.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOPROXY, proxy.noProxy.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK; // runs on a worker
    ok = ok && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, deadlineMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2) == CURLE_OK;
    if (!caFile.empty())
        ok = ok && curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer.error) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK;
    return ok;
}

bool IsRetryStatus(long status)
{
    return status == 429 || status == 503;
}

} // namespace

bool IsAllowedAddress(
    const std::string& url, const std::string& serverUrl, const std::string& trustedDomain)
{
    AddressParts to;
    AddressParts from;
    if (!PartsOf(url, to) || !PartsOf(serverUrl, from))
        return false;
    if (to.scheme != "http" && to.scheme != "https")
        return false;
    if (from.scheme == "https" && to.scheme != "https")
        return false;
    return to.host == from.host || InDomain(to.host, trustedDomain);
}

FailureReason FailureOfTransferCode(int curlCode)
{
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK)
        return FailureReason::None;
    if (code == CURLE_OPERATION_TIMEDOUT)
        return FailureReason::TimedOut;
    if (code == CURLE_COULDNT_RESOLVE_HOST)
        return FailureReason::HostNotFound;
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return FailureReason::Cancelled;
    if (code == CURLE_TOO_MANY_REDIRECTS)
        return FailureReason::RedirectRefused;
    if (IsTlsError(code))
        return FailureReason::TlsFailed;
    return FailureReason::ConnectionFailed; // refused, reset, sent nothing, cut
}

std::chrono::milliseconds EffectiveDeadline(const ObservationRequest& request)
{
    return request.deadline.count() > 0 ? request.deadline : 2 * request.timeout;
}

bool FetchObservationBytes(
    const ObservationRequest& request, const ByteSink& sink, DownloadStatus* status)
{
    DownloadStatus ignored;
    DownloadStatus& out = status ? *status : ignored;
    out = DownloadStatus();
    if (request.cancel && request.cancel->load()) {
        out.reason = FailureReason::Cancelled;
        return false;
    }
    Transfer transfer;
    transfer.request = &request;
    transfer.sink = &sink;
    transfer.url = RequestUrl(request);
    AddressParts parts;
    const bool parsed = PartsOf(transfer.url, parts);
    transfer.https = parsed ? parts.scheme == "https" : true;
    // Redirects keep the first address's proxy.
    const ProxyRoute proxy = ChooseProxy(request.server.proxy, transfer.https ? "https" : "http");
    transfer.throughProxy
        = !proxy.address.empty() && !(parsed && BypassesProxy(proxy.noProxy, parts.host));

    // A CA bundle that is not there would fail every handshake with words
    // about trust; say what is wrong instead.
    const wxString caPath = TrustedCaFile(request.server.caFile);
    if (transfer.https && !caPath.empty() && !wxFileName::IsFileReadable(caPath)) {
        out.reason = FailureReason::CaFileUnreadable;
        return false;
    }
    const std::string caFile(caPath.mb_str(wxConvFile));

    RequestInFlight inFlight;
    EasyHandle curl(curl_easy_init());
    HeaderList headers = RequestHeaders(request);
    transfer.handle = curl.get();
    if (!curl || !headers
        || !Configure(curl.get(), request, headers.get(), transfer, caFile, proxy)) {
        out.reason = FailureReason::ConnectionFailed; // out of memory: nothing was sent
        return false;
    }

    const CURLcode result = curl_easy_perform(curl.get());
    out.reason = ReasonOf(transfer, result);
    if (out.reason == FailureReason::ProxyFailed)
        out.proxyOrigin = proxy.origin;
    out.httpStatus = static_cast<int>(transfer.Status());
    if (out.reason == FailureReason::ProxyFailed) {
        // A tunnel the proxy would not open without a password.
        long tunnelStatus = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_HTTP_CONNECTCODE, &tunnelStatus);
        if (tunnelStatus == 407)
            out.httpStatus = 407;
    }
    out.bytesReceived = transfer.bodyBytes;
    curl_off_t retryAfter = 0;
    if (IsRetryStatus(out.httpStatus)
        && curl_easy_getinfo(curl.get(), CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK)
        out.retryAfterSeconds = static_cast<long long>(retryAfter);
    return out.reason == FailureReason::None;
}

bool FetchObservationLines(
    const ObservationRequest& request, const LineSink& sink, DownloadStatus* status)
{
    DownloadStatus local;
    DownloadStatus& out = status ? *status : local;
    LineSplitter splitter;
    bool stopped = false;
    const bool ok = FetchObservationBytes(
        request,
        [&](const char* data, std::size_t size) {
            stopped = !splitter.Feed(data, size, sink);
            return !stopped;
        },
        &out);
    // A clean end in the middle of a line: the server closed early, or its
    // Content-Length was short. The cut line is never taken as whole. A
    // whole body of one line without its end is no cut CSV (the agency ends
    // every line with CR LF) but another text, a maintenance page, say.
    if (ok && !stopped && splitter.InMidLine()) {
        out.reason = splitter.EndedALine() ? FailureReason::ConnectionFailed
                                           : FailureReason::NotAgencyData;
        return false;
    }
    return ok;
}

bool FetchObservationBody(const ObservationRequest& request, std::string& body,
    DownloadStatus* status, std::size_t maxBytes)
{
    DownloadStatus local;
    DownloadStatus& out = status ? *status : local;
    body.clear();
    bool tooLong = false;
    const bool ok = FetchObservationBytes(
        request,
        [&](const char* data, std::size_t size) {
            if (body.size() + size > maxBytes) {
                tooLong = true;
                return false;
            }
            body.append(data, size);
            return true;
        },
        &out);
    if (tooLong) {
        out.reason = FailureReason::BodyTooLarge;
        return false;
    }
    return ok;
}
