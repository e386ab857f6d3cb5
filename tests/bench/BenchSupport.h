#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

using BenchClock = std::chrono::steady_clock;

double SecondsBetween(BenchClock::time_point start, BenchClock::time_point end);

template <typename Work> double TimeSeconds(Work work)
{
    const BenchClock::time_point start = BenchClock::now();
    work();
    return SecondsBetween(start, BenchClock::now());
}

// Order statistics of a set of samples (copied, so the caller's order stays).
struct Summary {
    double median = 0;
    double p90 = 0;
    double min = 0;
    double max = 0;
};
Summary Summarise(std::vector<double> samples);

// "PASS" when the goal is met, else "MISS". Informational: the program's exit
// code does not depend on it.
const char* Verdict(bool goalMet);

// Raw bytes of an agency-like observation CSV in ISO-8859-1: the three title
// lines, the empty line, the header, then rows.
std::string AgencyHead();
// One ordinary station row, numbered n, with its CR LF.
std::string AgencyRow(unsigned n);
// The row of the named station (raw bytes), with its CR LF; 12.5 degrees.
std::string AgencyStationRow(const char* station);

// A station name with a byte outside ASCII, as the agency writes them.
extern const char* const kBenchStation;
