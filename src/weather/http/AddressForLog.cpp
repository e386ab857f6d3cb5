#include "weather/http/AddressForLog.h"

std::string AddressForLog(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string authority = url.substr(
        hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // The last "@" ends the user part: a password may hold one unescaped.
    const std::size_t at = authority.rfind('@');
    if (at == std::string::npos)
        return url;
    return url.substr(0, hostStart) + url.substr(hostStart + at + 1);
}
