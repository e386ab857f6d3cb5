#pragma once

#include "weather/Observation.h"

#include <wx/string.h>

#include <ctime>
#include <string>
#include <vector>

// What every reader of the agency's data (region file, station file,
// OpenData) takes as a reading: a decimal number within what the Earth's
// weather gives, measured no later than a little after the clock. A server
// that sends anything else must not put it on air.

// "-12.5", "3", "+0.0": digits with at most one full stop and a sign; no
// exponent, no hexadecimal, no "inf", no blanks.
bool IsDecimalText(const std::string& text);

enum class Quantity {
    Temperature, // degrees C: -60 to 60
    Humidity, // percent: 0 to 100
    Wind, // km/h, the gust too: 0 to 500
    Pressure, // hPa: 500 to 1100
};

// Whether the value, in the quantity's unit, is one the weather gives;
// judged as written out, to a tenth (a humidity of -0.01 is 0.0).
bool IsEarthly(Quantity quantity, double value);

// A reading dated more than this after the clock is none: its clock is
// wrong, and it would beat every true reading.
inline constexpr std::time_t kFutureSlackSeconds = 10 * 60;
bool IsFromTheFuture(std::time_t measured, std::time_t now);

// The region and station files' values, text as the agency wrote them:
// every reading (temperature, humidity, wind, gust, pressure) that is not a
// decimal number within the Earth's range is made missing: "N/A", the
// whole-degree temperature and an empty gust or pressure empty. Empty
// fields stay. Returns what was refused as "humidity=1000", for the log.
std::vector<wxString> RefuseUnearthlyReadings(Observation& observation);
