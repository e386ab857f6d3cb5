#pragma once

// Process-wide set-up of the HTTP library (libcurl). Initialise on the main
// thread before any worker starts; Cleanup once no worker runs any more.
namespace HttpLibrary {
void Initialise();
// Skipped while a request is still running somewhere: the process is ending
// anyway and pulling the library from under a live request would crash it.
void Cleanup();

// Requests in flight, counted by the HTTP client.
void RequestStarted();
void RequestEnded();
} // namespace HttpLibrary
