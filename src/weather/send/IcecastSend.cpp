#include "weather/send/IcecastSend.h"

#include "weather/http/HttpLibrary.h"

#include <curl/curl.h>
#include <wx/intl.h>

#include <algorithm>
#include <memory>

namespace {

std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user)
{
    std::string& body = *static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    if (body.size() < 4096)
        body.append(data, std::min(bytes, 4096 - body.size()));
    return bytes;
}

std::string Escaped(CURL* curl, const std::string& text)
{
    char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    if (!escaped)
        return std::string();
    std::string result = escaped;
    curl_free(escaped);
    return result;
}

wxString Host(const IcecastTarget& target)
{
    return wxString::FromUTF8(target.address.host);
}

// The server's own words in its XML answer, "Source does not exist".
std::string MessageOf(const std::string& body)
{
    const std::size_t open = body.find("<message>");
    const std::size_t close = body.find("</message>");
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::string();
    return body.substr(open + 9, close - open - 9);
}

wxString CurlProblem(CURLcode code, const IcecastTarget& target)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        // TRANSLATORS: why a text was not sent; %s is the host's name
        return wxString::Format(_("the host %s was not found"), Host(target));
    case CURLE_COULDNT_CONNECT:
        return wxString::Format(
            // TRANSLATORS: why a text was not sent; %s is the host, %d the port
            _("%s refused the connection on port %d"), Host(target), target.address.port);
    case CURLE_OPERATION_TIMEDOUT:
        // TRANSLATORS: why a text was not sent; %s is the host
        return wxString::Format(_("%s did not answer in time"), Host(target));
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        // TRANSLATORS: why a text was not sent to a stream server over
        // HTTPS; %s is the host
        return wxString::Format(_("the secure connection to %s failed"), Host(target));
    default:
        // TRANSLATORS: why a text was not sent; %s is the host, %d the
        // system's error number
        return wxString::Format(
            _("the connection to %s failed (error %d)"), Host(target), static_cast<int>(code));
    }
}

} // namespace

SendReply SendToIcecast(
    const IcecastTarget& target, const std::string& titleUtf8, const SendLimits& limits)
{
    SendReply result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = handle.get();
    if (!curl) {
        result.problem = CurlProblem(CURLE_FAILED_INIT, target);
        return result;
    }
    const bool tls = target.address.scheme == SendScheme::Icecasts;
    const std::string host = target.address.host.find(':') != std::string::npos
        ? "[" + target.address.host + "]"
        : target.address.host;
    const std::string url = std::string(tls ? "https://" : "http://") + host + ":"
        + std::to_string(target.address.port)
        + "/admin/metadata?mount=" + Escaped(curl, target.address.mount)
        + "&mode=updinfo&charset=UTF-8&song=" + Escaped(curl, titleUtf8);
    const long totalMs = static_cast<long>(limits.total.count());
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_USERNAME, target.user.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PASSWORD, target.password.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOPROXY, "*") == CURLE_OK; // the station's own server
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK; // runs on a worker
    ok = ok && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, totalMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_USERAGENT, "CalyraWeather") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!target.caFile.empty())
        ok = ok && curl_easy_setopt(curl, CURLOPT_CAINFO, target.caFile.c_str()) == CURLE_OK;
    std::string body;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body) == CURLE_OK;
    if (!ok) {
        result.problem = CurlProblem(CURLE_FAILED_INIT, target);
        return result;
    }
    HttpLibrary::RequestStarted();
    const CURLcode code = curl_easy_perform(curl);
    HttpLibrary::RequestEnded();
    if (code != CURLE_OK) {
        result.problem = CurlProblem(code, target);
        return result;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Its own words: the message of its XML answer, or the text of an error page.
    std::string message = MessageOf(body);
    if (message.empty() && status >= 400 && body.find("does not exist") != std::string::npos)
        message = "Source does not exist";
    result.reply = message.empty() ? body : message;
    const wxString mount = wxString::FromUTF8(target.address.mount);
    if (status == 401 || status == 403) {
        // TRANSLATORS: why a stream title was not set; %s is the server's
        // host. The password itself is never shown
        result.problem = wxString::Format(_("%s refused the user or password"), Host(target));
    } else if (status == 404
        || (status == 400 && body.find("does not exist") != std::string::npos)) {
        // TRANSLATORS: why a stream title was not set; %s is the mount, such
        // as /live.mp3
        result.problem = wxString::Format(_("the mount %s has no stream on the server"), mount);
    } else if (status < 200 || status > 299) {
        // TRANSLATORS: why a stream title was not set; %d is the server's
        // HTTP status, %s its own words
        result.problem
            = wxString::Format(_("the server answered %d (%s)"), static_cast<int>(status),
                wxString::FromUTF8(message.empty() ? std::string("-") : message));
    } else {
        result.sent = true;
    }
    return result;
}
