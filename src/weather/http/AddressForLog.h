#pragma once

#include <string>

// The address without its user name and password ("http://user:pw@host/x"
// gives "http://host/x"): what the log, the status and the runner may show
// of an address from the settings or a server. Anything else is unchanged.
std::string AddressForLog(const std::string& url);
