#pragma once

// Fixtures that several test files share: one copy, so that they never drift
// apart.

#include "weather/Observation.h"
#include "weather/UpdateFailure.h"

#include <algorithm>
#include <string>
#include <vector>

// The agency's region file for Madrid with the one station Madrid, Retiro, in
// the agency's own encoding (ISO-8859-1) and line ends (CR LF). Inline: a
// test file's own constants built from it are initialised after it.
inline const std::string kMadridRegionCsv
    = "\"Comunidad de Madrid\"\r\n"
      "Actualizado: 25/05/2024 14:00 hora oficial\r\n"
      "Fecha y hora: 25/05/2024 14:20\r\n"
      "\r\n"
      "\"Estaci\xF3n\",\"Fecha\",\"Temperatura\",\"Viento\",\"Direcci\xF3n\","
      "\"Racha\",\"Dir\",\"Prec\",\"Pres\",\"Tend\",\"Humedad\"\r\n"
      "\"Madrid, Retiro\",\"25/05/2024 14:00\",\"21.4\",\"15\",\"SO\",\"24\","
      "\"SO\",\"0.0\",\"1015.2\",\"-0.4\",\"62\"\r\n";

// The same with a second station, Somosierra, after Madrid, Retiro.
inline const std::string kMadridTwoStationsCsv = kMadridRegionCsv
    + "\"Somosierra\",\"25/05/2024 14:00\",\"9.8\",\"30\",\"N\",\"45\","
      "\"N\",\"0.0\",\"880.1\",\"-0.2\",\"88\"\r\n";

// A whole observation as the export file writes it: every field set, the
// place (location and observation point) given in UTF-8, non-ASCII by
// default.
Observation SampleObservation(const char* utf8Place = "Logro\xC3\xB1o");

// Every reason an update can fail for; None is not one.
inline constexpr FailureReason kEveryFailureReason[] = {
    FailureReason::NoStation,
    FailureReason::HostNotFound,
    FailureReason::ConnectionFailed,
    FailureReason::TlsFailed,
    FailureReason::TimedOut,
    FailureReason::HttpStatus,
    FailureReason::NotAgencyData,
    FailureReason::StationMissing,
    FailureReason::NoValues,
    FailureReason::Cancelled,
    FailureReason::Stale,
    FailureReason::CaFileUnreadable,
    FailureReason::TlsNotAnswered,
    FailureReason::CompressedBody,
    FailureReason::RedirectRefused,
    FailureReason::KeyRejected,
    FailureReason::RateLimited,
    FailureReason::NoData,
    FailureReason::NoApiKey,
    FailureReason::ProxyFailed,
    FailureReason::BodyTooLarge,
};

// How many of the lines (a server's request lines, say) hold `part`.
inline std::size_t CountContaining(const std::vector<std::string>& lines, const std::string& part)
{
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(),
        [&part](const std::string& line) { return line.find(part) != std::string::npos; }));
}
