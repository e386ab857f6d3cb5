// On Windows the settings live in the registry: the [stationN] and [outputN]
// groups become subkeys of the program's key. This runs against a key of its
// own under HKEY_CURRENT_USER, removed at the end.
#include "app/Settings.h"

#include "support/SampleSettings.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <wx/msw/regconf.h>
#include <wx/msw/registry.h>
#include <wx/utils.h>
#endif

namespace {

#ifdef _WIN32
// Both tests put their keys below this one, and each deletes it whole when done.
constexpr const char* kVendor = "CalyraWeatherTests";

// Builds the path where wxRegConfig(app, kVendor) keeps its entries, so the test can look at the
// registry without going through the config. With "station5" as sub the path ends in the app name
// and \station5; without it, in the app name.
wxString KeyPath(const wxString& app, const wxString& sub = wxString())
{
    wxString path = wxString("HKEY_CURRENT_USER\\Software\\") + kVendor + "\\" + app;
    return sub.empty() ? path : path + "\\" + sub;
}
#endif

TEST(SettingsRegistry, StationsAreSubkeysOfTheProgramsKey)
{
#ifdef _WIN32
    // The process id gives test programs running at the same time different keys.
    const wxString app = wxString::Format("Stations%lu", wxGetProcessId());
    Settings saved;
    saved.region = "mad";
    saved.station = "Madrid, Retiro";
    ExtraStation second;
    second.number = 2;
    second.region = "mad";
    second.station = "Getafe";
    second.exportFile = "C:\\Radio\\getafe.ini";
    ExtraStation fifth;
    fifth.number = 5;
    fifth.region = "and";
    fifth.station = wxString::FromUTF8("Almería");
    fifth.stationId = "6325O";
    fifth.source = "station";
    fifth.exportEnable = false;
    // Numbers 2 and 5 leave a gap on purpose: the subkeys must carry the stations' own numbers,
    // not their positions in the vector.
    saved.stations = { second, fifth };
    {
        wxRegConfig config(app, kVendor);
        saved.Save(&config);
    }

    {
        // Reads the raw registry value, which a round trip alone would not check; the accented
        // name shows that the text survives outside the program's own reader.
        wxRegKey key(KeyPath(app, "station5"));
        ASSERT_TRUE(key.Exists()) << KeyPath(app, "station5");
        wxString name;
        ASSERT_TRUE(key.QueryValue("station", name));
        EXPECT_EQ(wxString::FromUTF8("Almería"), name);
        EXPECT_FALSE(wxRegKey(KeyPath(app, "station3")).Exists());
    }

    Settings loaded;
    {
        // A new config object, so what is loaded comes from the registry and not from the one that
        // saved it.
        wxRegConfig config(app, kVendor);
        loaded.Load(&config);
    }
    EXPECT_EQ(saved.stations, loaded.stations);
    EXPECT_EQ("Madrid, Retiro", loaded.station);

    // A station no longer there takes its subkey with it.
    loaded.stations.pop_back();
    {
        // Saves over the existing key: only station 2 is left, so station5 has to be deleted while
        // station2 stays.
        wxRegConfig config(app, kVendor);
        loaded.Save(&config);
    }
    EXPECT_FALSE(wxRegKey(KeyPath(app, "station5")).Exists());
    EXPECT_TRUE(wxRegKey(KeyPath(app, "station2")).Exists());

    // DeleteSelf takes the subkeys along, so the app's key goes as well.
    wxRegKey(wxString("HKEY_CURRENT_USER\\Software\\") + kVendor).DeleteSelf();
#else
    GTEST_SKIP() << "the registry is Windows'";
#endif
}

TEST(SettingsRegistry, RoundTripOfEveryKey)
{
#ifdef _WIN32
    const wxString app = wxString::Format("EveryKey%lu", wxGetProcessId());
    const Settings saved = SampleSettingsOfEveryKey();
    {
        wxRegConfig config(app, kVendor);
        saved.Save(&config);
    }
    Settings loaded;
    {
        wxRegConfig config(app, kVendor);
        loaded.Load(&config);
    }
    // The loaded settings are in memory by now, so the key can go before the comparison.
    wxRegKey(wxString("HKEY_CURRENT_USER\\Software\\") + kVendor).DeleteSelf();
    EXPECT_EQ(saved, loaded);
#else
    GTEST_SKIP() << "the registry is Windows'";
#endif
}

} // namespace
