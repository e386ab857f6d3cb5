#pragma once

#include <chrono>
#include <functional>
#include <memory>

class wxWindow;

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

// Destroys a top-level window and pumps until the framework has deleted it.
// Returns false when it was still there after the timeout.
bool DestroyAndWait(wxWindow* window, std::chrono::milliseconds timeout);

// Owns a top-level window made by a test, so that it goes (and is gone) at
// the end of the test even when an assertion returns early.
struct WindowDestroyer {
    void operator()(wxWindow* window) const;
};
template <class Window> using OwnedWindow = std::unique_ptr<Window, WindowDestroyer>;

} // namespace UiTest
