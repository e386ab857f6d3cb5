/*
 * Runs ServerConfig through in-memory wxFileConfig stores, so no file or registry of the machine
 * is touched. One test compares the saved text with what the store held before, the other loads
 * the settings back from the store they were saved to.
 */
#include "weather/http/ServerConfig.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace {

wxString SavedText(const wxString& before, const ServerConfig& server)
{
    wxStringInputStream in(before);
    wxFileConfig config(in);
    server.Save(&config);
    wxStringOutputStream out;
    config.Save(out);
    return out.GetString();
}

// The store gains only what differs from the defaults, or what it named
// already: a store that never named the server stays byte for byte.
TEST(ServerConfig, SavesOnlyWhatTheStoreNeeds)
{
    ServerConfig mirror;
    mirror.url = "http://mirror.local:8080";
    mirror.proxy = "none";
    ServerConfig namedBack;
    // Equal to the default on purpose: it is written only because the store already has a url key,
    // which would otherwise keep the mirror.
    namedBack.url = ServerConfig().url;
    const struct {
        const char* what;
        const char* before;
        ServerConfig server;
        const char* after;
    } cases[] = {
        { "defaults into an empty store", "", ServerConfig(), "" },
        { "defaults beside other keys", "[city]\nregion=mad\n", ServerConfig(),
            "[city]\nregion=mad\n" },
        { "a mirror and no proxy", "", mirror,
            "[server]\nurl=http://mirror.local:8080\nproxy=none\n" },
        { "back to the agency's own address", "[server]\nurl=http://mirror.local:8080\n", namedBack,
            "[server]\nurl=https://www.aemet.es\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxString saved = SavedText(c.before, c.server);
        // wxFileConfig writes the platform's line ends; the expected texts use bare newlines.
        saved.Replace("\r\n", "\n");
        EXPECT_EQ(c.after, saved);
    }
}

TEST(ServerConfig, ReadsBackWhatItSaved)
{
    ServerConfig server;
    server.url = "https://mirror.example";
    server.caFile = "/etc/ssl/mirror-ca.pem";
    server.proxy = "http://proxy.example:3128";
    wxStringInputStream in("");
    wxFileConfig config(in);
    server.Save(&config);
    ServerConfig read;
    read.Load(&config);
    // Load reads the same config object, so this covers keys and values but not their written
    // form.
    EXPECT_EQ(server, read);
}

} // namespace
