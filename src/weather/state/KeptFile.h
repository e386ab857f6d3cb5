#pragma once

#include "weather/state/ForecastCache.h"

#include <wx/string.h>

#include <cstddef>
#include <optional>

// The files the state folder keeps of the agency's answers (forecasts,
// warnings): the format line, "fetched=", "max-age=", "last-modified=",
// "tag=" and "size=" lines, an empty line, then the body's bytes. Each is
// replaced in one step: a reader sees the old copy or the new.

// Nothing for a missing, damaged, cut or foreign file, or one whose body is
// larger than `maxBody`.
std::optional<CachedForecast> LoadKeptFile(
    const wxString& path, const char* format, std::size_t maxBody);
// Creates the folder when needed; false when the body is too large or the
// file cannot be written.
bool SaveKeptFile(
    const wxString& path, const char* format, const CachedForecast& kept, std::size_t maxBody);
