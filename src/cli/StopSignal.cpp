/*
 * Signals and Request set one lock-free flag, which callers poll through Flag; nothing here clears
 * it.
 */
#include "cli/StopSignal.h"

#include <csignal>

namespace StopSignal {
namespace {
std::atomic<bool> g_stop { false };
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnSignal(int)
{
    g_stop.store(true);
}
} // namespace

#ifdef _WIN32
void Install()
{
    // The C runtime puts the default action back on delivery, so a repeat of the same signal ends
    // the process.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGBREAK, OnSignal);
}
#else
void Install()
{
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // the second signal takes the default way out
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
#endif

void Request()
{
    g_stop.store(true);
}

const std::atomic<bool>& Flag()
{
    return g_stop;
}

} // namespace StopSignal
