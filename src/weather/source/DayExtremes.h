#pragma once

#include "weather/Observation.h"

#include <wx/string.h>

#include <optional>

// The highest and lowest temperature of one day's hourly readings, each with
// the earliest time at which it was read, whatever order the readings come in.
class DayExtremes {
public:
    // One reading: its official time as "HH:MM" and its temperature.
    void Add(const wxString& time, double degrees);

    // Sets the observation's observed high and low and their times (one
    // decimal, a full stop); leaves them empty without a reading.
    void WriteTo(Observation& obs) const;

private:
    struct Reading {
        long long tenths = 0; // compared in tenths, as the agency writes them
        wxString time;
    };
    std::optional<Reading> m_max;
    std::optional<Reading> m_min;
};
