#pragma once

// True when a Windows test program runs under Wine rather than on Windows
// (Wine's ntdll exports wine_get_version); always false elsewhere.
bool RunningUnderWine();
