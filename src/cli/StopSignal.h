#pragma once

#include <atomic>

// SIGTERM and SIGINT (Ctrl+C, or Ctrl+Break and closing the console on
// Windows) ask the runner to stop: they set a flag that the running update
// and the wait between updates both watch. A second signal ends the process
// at once; the export file is replaced atomically, so even that never leaves
// it half-written.
namespace StopSignal {
void Install();
// Stops the runner as a signal does: a --quit from another start.
void Request();
const std::atomic<bool>& Flag();
} // namespace StopSignal
