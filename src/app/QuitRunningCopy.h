#pragma once

#include <wx/string.h>

#include <chrono>

// --quit, for both programs: asks the copy running on the store to close
// (through the lock's request, SingleInstance::AskToQuit), waits up to
// `wait`, and says what became of it on standard output, or on standard
// error when it still runs. The exit status: 0 once none runs (it closed, or
// none ran), 1 when it did not close in time.
int QuitRunningCopy(
    const wxString& storeIdentity, std::chrono::milliseconds wait = std::chrono::seconds(10));
