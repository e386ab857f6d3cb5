#pragma once

#include <chrono>
#include <functional>

// Helpers for tests that drive real windows. The runner (ui_main.cpp) has
// started the framework with a display and an active event loop, but no
// main loop runs: a test moves events along itself with these.
namespace UiTest {

// Handles everything that is waiting now: native events, events queued by
// other threads, idle handling (which also deletes destroyed windows).
void Pump();

// Pumps events until `done` returns true or `timeout` has passed. Returns
// the last answer of `done`, so a false result means the wait ran out.
// Blocks in the event loop between checks rather than spinning.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

} // namespace UiTest
