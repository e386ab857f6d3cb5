/*
 * Wraps libcurl's global set-up and clean-up around an atomic count of running requests. A failed
 * set-up leaves the flag false, so a later Initialise tries again.
 */
#include "weather/http/HttpLibrary.h"

#include <curl/curl.h>

#include <atomic>

namespace {
std::atomic<int> g_requestsInFlight { 0 };
bool g_initialised = false;
} // namespace

namespace HttpLibrary {

void Initialise()
{
    if (!g_initialised)
        g_initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

void Cleanup()
{
    if (g_initialised && g_requestsInFlight.load() == 0) {
        curl_global_cleanup();
        g_initialised = false;
    }
}

void RequestStarted()
{
    ++g_requestsInFlight;
}

void RequestEnded()
{
    --g_requestsInFlight;
}

} // namespace HttpLibrary
