#include "weather/source/ObservationRequest.h"

#include "weather/source/CaBundle.h"
#include "weather/source/HttpLibrary.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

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
    const LineSink* sink = nullptr;
    LineSplitter splitter;
    int status = 0; // of the last status line; 0 before one arrived
    bool connected = false;
    bool sinkStopped = false;
    Abort abort = Abort::None;
    std::uint64_t bodyBytes = 0;
    Clock::time_point started = Clock::now();
    Clock::time_point lastActivity = started;

    // 1xx lines are interim: the final status line follows.
    bool StatusFinal() const { return status < 100 || status > 199; }
    bool StatusAccepted() const { return status >= 200 && status <= 299; }
};

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

std::string PercentEncode(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : bytes) {
        if (IsUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

std::string RequestUrl(const ObservationRequest& request)
{
    std::string base = Utf8(request.server.url);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + ObservationPath(request.regionCode);
}

// A header value ends at the first control character, so that it cannot
// break the request apart or add headers of its own.
std::string HeaderValue(const std::string& text)
{
    const auto end = std::find_if(text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return std::string(text.begin(), end);
}

// "HTTP/1.1 200 OK" gives 200; a malformed status line gives -1.
int StatusOf(const char* line, std::size_t size)
{
    std::size_t pos = 0;
    while (pos < size && line[pos] != ' ')
        ++pos;
    if (pos + 4 > size)
        return -1;
    int status = 0;
    for (std::size_t i = pos + 1; i < pos + 4; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return -1;
        status = status * 10 + (line[i] - '0');
    }
    return status;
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
    static const char statusPrefix[] = "HTTP/";
    const std::size_t prefixLength = sizeof statusPrefix - 1;
    if (bytes >= prefixLength && std::memcmp(data, statusPrefix, prefixLength) == 0) {
        transfer.status = StatusOf(data, bytes);
        if (transfer.StatusFinal() && !transfer.StatusAccepted())
            return 0; // no body wanted: end the transfer here
    }
    return bytes;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    NoteActivity(transfer);
    if (!transfer.StatusAccepted())
        return 0;
    transfer.bodyBytes += bytes;
    if (!transfer.splitter.Feed(data, bytes, *transfer.sink)) {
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

// The reason a finished transfer failed, None when the body arrived whole.
FailureReason ReasonOf(const Transfer& transfer, CURLcode result)
{
    if (transfer.sinkStopped)
        return FailureReason::None;
    switch (transfer.abort) {
    case Abort::Cancelled:
        return FailureReason::Cancelled;
    case Abort::Idle:
    case Abort::Deadline:
        return FailureReason::TimedOut;
    case Abort::None:
        break;
    }
    if (result != CURLE_OK && result != CURLE_WRITE_ERROR) {
        const FailureReason reason = FailureOfTransferCode(result);
        if (reason != FailureReason::ConnectionFailed)
            return reason;
    }
    if (transfer.status > 0 && !transfer.StatusAccepted())
        return FailureReason::HttpStatus;
    if (result != CURLE_OK || transfer.status == 0)
        return FailureReason::ConnectionFailed; // refused, reset, sent nothing
    // A clean end in the middle of a line: the server closed early, or its
    // Content-Length was short. The cut line is never taken as whole. A
    // whole body of one line without its end is no cut CSV (the agency ends
    // every line with CR LF) but another text, a maintenance page, say.
    if (transfer.splitter.InMidLine())
        return transfer.splitter.EndedALine() ? FailureReason::ConnectionFailed
                                              : FailureReason::NotAgencyData;
    return FailureReason::None;
}

// libcurl takes a long: at least 1 ms, at most what a 32-bit long holds.
long Milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<long>(std::clamp<long long>(duration.count(), 1, LONG_MAX));
}

HeaderList RequestHeaders(const ObservationRequest& request)
{
    curl_slist* list = curl_slist_append(nullptr, "Accept:"); // drop libcurl's default
    const std::string language = HeaderValue(Utf8(request.acceptLanguage));
    if (list && !language.empty()) {
        curl_slist* longer = curl_slist_append(list, ("Accept-Language: " + language).c_str());
        if (!longer) {
            curl_slist_free_all(list);
            list = nullptr;
        } else {
            list = longer;
        }
    }
    return HeaderList(list);
}

bool Configure(CURL* curl, const ObservationRequest& request, const curl_slist* headers,
    Transfer& transfer, const std::string& url, const std::string& caFile)
{
    const long timeoutMs = Milliseconds(request.timeout);
    const long deadlineMs = Milliseconds(EffectiveDeadline(request));
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
#if LIBCURL_VERSION_NUM >= 0x075500
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    const long protocols = CURLPROTO_HTTP | CURLPROTO_HTTPS;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS, protocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, protocols) == CURLE_OK;
#endif
    ok = ok && curl_easy_setopt(curl, CURLOPT_DEFAULT_PROTOCOL, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
    // Straight to the server: a proxy from the environment would change the request.
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROXY, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK; // runs on a worker
    ok = ok && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, deadlineMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2) == CURLE_OK;
    if (!caFile.empty())
        ok = ok && curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK;
    return ok;
}

} // namespace

std::string ObservationPath(const wxString& regionCode)
{
    return "/es/eltiempo/observacion/ultimosdatos.csv?k=" + PercentEncode(Utf8(regionCode))
        + "&datos=det&w=0&f=temperatura&x=h24";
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
    if (IsTlsError(code))
        return FailureReason::TlsFailed;
    return FailureReason::ConnectionFailed; // refused, reset, sent nothing, cut
}

std::chrono::milliseconds EffectiveDeadline(const ObservationRequest& request)
{
    return request.deadline.count() > 0 ? request.deadline : 2 * request.timeout;
}

bool FetchObservationLines(
    const ObservationRequest& request, const LineSink& sink, DownloadStatus* status)
{
    DownloadStatus ignored;
    DownloadStatus& out = status ? *status : ignored;
    out = DownloadStatus();
    if (request.cancel && request.cancel->load()) {
        out.reason = FailureReason::Cancelled;
        return false;
    }
    RequestInFlight inFlight;
    EasyHandle curl(curl_easy_init());
    HeaderList headers = RequestHeaders(request);
    Transfer transfer;
    transfer.handle = curl.get();
    transfer.request = &request;
    transfer.sink = &sink;
    const std::string url = RequestUrl(request);
    const std::string caFile(TrustedCaFile(request.server.caFile).mb_str(wxConvFile));
    if (!curl || !headers
        || !Configure(curl.get(), request, headers.get(), transfer, url, caFile)) {
        out.reason = FailureReason::ConnectionFailed; // out of memory: nothing was sent
        return false;
    }

    const CURLcode result = curl_easy_perform(curl.get());
    out.reason = ReasonOf(transfer, result);
    out.httpStatus = transfer.status > 0 ? transfer.status : 0;
    out.bytesReceived = transfer.bodyBytes;
    return out.reason == FailureReason::None;
}
