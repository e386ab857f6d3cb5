#include "weather/http/ServerConfig.h"

#include <wx/confbase.h>

void ServerConfig::Load(wxConfigBase* config)
{
    config->Read("server/url", &url);
    config->Read("server/caFile", &caFile);
    config->Read("server/proxy", &proxy);
}
