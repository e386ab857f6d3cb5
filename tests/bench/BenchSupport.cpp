/*
 * Shared helpers for the benchmarks: elapsed time, order statistics over samples, and the pieces
 * of an ISO-8859-1 observation file. A body is AgencyHead followed by rows, and both kinds of row
 * must keep the header's eleven columns in order.
 */
#include "bench/BenchSupport.h"

#include <algorithm>
#include <cstdio>

const char* const kBenchStation = "Zarzalejo, Estaci\xF3n";

double SecondsBetween(BenchClock::time_point start, BenchClock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

Summary Summarise(std::vector<double> samples)
{
    Summary summary;
    // Returns all zeros, as there is no first or last element to read below.
    if (samples.empty())
        return summary;
    std::sort(samples.begin(), samples.end());
    const std::size_t last = samples.size() - 1;
    // With an even count this is the upper of the two middle samples: index 50 of 100. The p90
    // below is then index 90.
    summary.median = samples[samples.size() / 2];
    summary.p90 = samples[std::min(last, samples.size() * 9 / 10)];
    summary.min = samples.front();
    summary.max = samples.back();
    return summary;
}

const char* Verdict(bool goalMet)
{
    return goalMet ? "PASS" : "MISS";
}

std::string AgencyHead()
{
    return "\"Comunidad de Madrid\"\r\n"
           "Actualizado: 25/05/2024 14:00 hora oficial\r\n"
           "Fecha y hora: 25/05/2024 14:20\r\n"
           "\r\n"
           "\"Estaci\xF3n\",\"Fecha\",\"Temperatura (\xBA"
           "C)\",\"Viento\",\"Direcci\xF3n\",\"Racha\",\"Direcci\xF3n de racha\","
           "\"Precipitaci\xF3n\",\"Presi\xF3n\",\"Tendencia\",\"Humedad\"\r\n";
}

std::string AgencyRow(unsigned n)
{
    // Values repeat with n so that rows vary: row 41 has temperature 1.1 and wind 41. The comma
    // inside the quoted name makes the parser honour quotes.
    char row[256];
    std::snprintf(row, sizeof row,
        "\"Estaci\xF3n n\xBA %u, Sierra\",\"25/05/2024 14:00\",\"%u.%u\",\"%u\","
        "\"NO\",\"%u\",\"NO\",\"0.0\",\"1015.%u\",\"-0.4\",\"%u\"\r\n",
        n, n % 40, n % 10, n % 60, n % 90, n % 10, n % 100);
    return row;
}

std::string AgencyStationRow(const char* station)
{
    return std::string("\"") + station
        + "\",\"25/05/2024 14:00\",\"12.5\",\"15\",\"SO\",\"24\",\"SO\",\"0.0\",\"1015.2\","
          "\"-0.4\",\"62\"\r\n";
}
