/*
 * Builds the path and query of each agency address from fixed pieces and the caller's codes. Each
 * builder passes its codes through PercentEncoded, so a reserved character such as "&" inside a
 * code cannot start another query parameter.
 */
#include "weather/source/AgencyAddress.h"

#include <curl/curl.h>

#include <climits>

namespace {

const std::string kObservationFolder = "/es/eltiempo/observacion/";
// Starts with "&" because it is appended straight after the k= or l= value.
const std::string kHourlyQuery = "&datos=det&w=0&f=temperatura&x=h24";

} // namespace

std::string PercentEncoded(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // curl_easy_escape takes the length as an int, so a longer text would not survive the cast.
    if (utf8.length() == 0 || utf8.length() > INT_MAX)
        return std::string();
    // libcurl ignores the handle here (7.82 and later).
    char* escaped = curl_easy_escape(nullptr, utf8.data(), static_cast<int>(utf8.length()));
    if (!escaped)
        return std::string();
    // Copied first, because the buffer belongs to libcurl and goes with curl_free.
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

const char* const kAgencyDomain = "aemet.es";

std::string RegionFilePath(const wxString& regionCode)
{
    return kObservationFolder + "ultimosdatos.csv?k=" + PercentEncoded(regionCode) + kHourlyQuery;
}

std::string NamedRegionFilePath(const wxString& regionCode, const wxString& addressName)
{
    return kObservationFolder + "ultimosdatos_" + PercentEncoded(addressName)
        + "_datos-horarios.csv?k=" + PercentEncoded(regionCode) + kHourlyQuery;
}

std::string StationFilePath(const wxString& regionCode, const wxString& stationCode)
{
    const std::string code = PercentEncoded(stationCode);
    return kObservationFolder + "ultimosdatos_" + code
        + "_datos-horarios.csv?k=" + PercentEncoded(regionCode) + "&l=" + code + kHourlyQuery;
}

std::string OpenDataStationPath(const wxString& stationCode)
{
    return "/opendata/api/observacion/convencional/datos/estacion/" + PercentEncoded(stationCode);
}
