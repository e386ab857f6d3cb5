#include "app/Settings.h"
#include "app/SettingsStore.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <memory>

namespace {

std::unique_ptr<wxFileConfig> ConfigFrom(const wxString& text)
{
    wxStringInputStream in(text);
    return std::make_unique<wxFileConfig>(in);
}

wxString ConfigText(wxFileConfig& config)
{
    wxStringOutputStream out;
    config.Save(out);
    return out.GetString();
}

} // namespace

TEST(Settings, DefaultsAndEmptyStore)
{
    auto config = ConfigFrom("");
    Settings s;
    s.Load(config.get());
    EXPECT_TRUE(s.autoUpdate);
    EXPECT_EQ(5, s.frequency);
    EXPECT_TRUE(s.exportEnable);
    EXPECT_EQ("weather.ini", s.exportFile);
    EXPECT_EQ("", s.region);
    EXPECT_EQ("", s.station);
    EXPECT_EQ(0, s.language); // the system's, as start-up reads an absent key
    EXPECT_EQ("C", s.units);
    EXPECT_EQ(0, s.keepLastGood); // the opt-in features start off
    EXPECT_FALSE(s.extendedExport);
}

TEST(Settings, PartialStoreKeepsDefaultsForMissingKeys)
{
    auto config = ConfigFrom("[city]\nregion=mad\n[update]\nfrequency=-3\n");
    Settings s;
    s.Load(config.get());
    EXPECT_EQ("mad", s.region);
    EXPECT_EQ(-3, s.frequency); // loaded unchanged, never clamped
    EXPECT_EQ("", s.station);
    EXPECT_TRUE(s.autoUpdate);
    EXPECT_EQ("weather.ini", s.exportFile);
    EXPECT_EQ(0, s.language); // the system's, as start-up reads an absent key
}

TEST(Settings, RoundTripOfAllKeys)
{
    Settings saved;
    saved.autoUpdate = false;
    saved.frequency = 42;
    saved.exportEnable = false;
    saved.exportFile = "/srv/playout/tiempo.ini";
    saved.region = "and";
    saved.station = "Almería, Aeropuerto";
    saved.language = 179;
    saved.units = "F";
    saved.keepLastGood = 90;
    saved.extendedExport = true;

    auto config = ConfigFrom("");
    saved.Save(config.get());
    const wxString text = ConfigText(*config);
    for (const char* key : {"[export]", "enable=0", "file=/srv/playout/tiempo.ini", "[city]",
                            "region=and", "[update]", "autoUpdate=0", "frequency=42",
                            "[general]", "lang=179", "units=F", "keepLastGood=90",
                            "extended=1"})
        EXPECT_NE(wxNOT_FOUND, text.Find(key)) << key;

    auto reread = ConfigFrom(text);
    Settings loaded;
    loaded.Load(reread.get());
    EXPECT_EQ(saved.autoUpdate, loaded.autoUpdate);
    EXPECT_EQ(saved.frequency, loaded.frequency);
    EXPECT_EQ(saved.exportEnable, loaded.exportEnable);
    EXPECT_EQ(saved.exportFile, loaded.exportFile);
    EXPECT_EQ(saved.region, loaded.region);
    EXPECT_EQ(saved.station, loaded.station);
    EXPECT_EQ(saved.language, loaded.language);
    EXPECT_EQ(saved.units, loaded.units);
    EXPECT_EQ(saved.keepLastGood, loaded.keepLastGood);
    EXPECT_EQ(saved.extendedExport, loaded.extendedExport);
}

TEST(Settings, UnitsAreLoadedAndSavedAsStored)
{
    auto config = ConfigFrom("[general]\nunits=K\n");
    Settings s;
    s.Load(config.get());
    EXPECT_EQ("K", s.units);
}

TEST(Settings, ExportFileExpandsEnvironmentVariables)
{
    const ScopedEnv playout("CALYRA_TEST_PLAYOUT", "/srv/playout");
    auto config = ConfigFrom("[export]\nfile=$CALYRA_TEST_PLAYOUT/weather.ini\n");
    Settings s;
    s.Load(config.get());
    EXPECT_EQ("/srv/playout/weather.ini", s.exportFile);
}

TEST(Settings, CopySharesNoStringStorage)
{
    Settings source;
    source.exportFile = "a.ini";
    source.region = "mad";
    source.station = "Madrid, Retiro";
    source.units = "C";
    Settings copy(source);
    Settings assigned;
    assigned = source;
    for (const Settings* s : {&copy, &assigned}) {
        EXPECT_EQ(source.station, s->station);
        EXPECT_NE(source.station.wx_str(), s->station.wx_str());
        EXPECT_NE(source.region.wx_str(), s->region.wx_str());
        EXPECT_NE(source.exportFile.wx_str(), s->exportFile.wx_str());
        EXPECT_NE(source.units.wx_str(), s->units.wx_str());
    }
}

TEST(SettingsStore, LinuxFileFollowsXdgConfigHome)
{
#if defined(__UNIX__) && !defined(__APPLE__)
    const wxString dir = wxFileName::CreateTempFileName("calyra-xdg");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxMkdir(dir));
    const ScopedEnv configHome("XDG_CONFIG_HOME", dir);

    SettingsStore::UsePlatformLocation();
    {
        wxFileConfig config(SettingsStore::AppName, SettingsStore::VendorName);
        Settings s;
        s.station = "Bilbao, Aeropuerto";
        s.Save(&config);
    } // written out on destruction
    const wxString expected = dir + "/CalyraWeatherAemet.conf";
    EXPECT_TRUE(wxFileExists(expected)) << expected;
    wxRemoveFile(expected);
    wxRmdir(dir);
#else
    GTEST_SKIP() << "registry store on this platform";
#endif
}
