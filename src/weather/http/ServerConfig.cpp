/*
 * Moves the server settings between the struct and the configuration store; Load leaves a field as
 * it was when its key is absent.
 */
#include "weather/http/ServerConfig.h"

#include <wx/confbase.h>

void ServerConfig::Load(wxConfigBase* config)
{
    config->Read("server/url", &url);
    config->Read("server/caFile", &caFile);
    config->Read("server/proxy", &proxy);
}

void ServerConfig::Save(wxConfigBase* config) const
{
    const ServerConfig defaults;
    const struct {
        const char* key;
        const wxString& value;
        const wxString& byDefault;
    } keys[] = {
        { "server/url", url, defaults.url },
        { "server/caFile", caFile, defaults.caFile },
        { "server/proxy", proxy, defaults.proxy },
    };
    for (const auto& key : keys) {
        // A value set back to its default must still overwrite an existing entry, or the old one
        // would return.
        if (key.value != key.byDefault || config->HasEntry(key.key))
            config->Write(key.key, key.value);
    }
}
