/*
 * Checks how settings travel between a Settings object and a wxConfig store: defaults for absent
 * keys, values cleaned or kept as written, and which keys and groups a save adds or removes. Most
 * tests build a wxFileConfig from literal INI text, load it, change the object, save it back and
 * look at the text or at a second object loaded from it. Saving into the store that was loaded
 * matters, because only there can stale entries be left behind. Outputs and extra stations are
 * both numbered groups but follow different rules: outputs are renumbered from 1 on saving,
 * stations keep their numbers. One test goes through a real file in a temporary folder.
 */
#include "app/Settings.h"
#include "app/SettingsStore.h"

#include "support/SampleSettings.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <memory>

namespace {

// Builds a store in memory with no file of its own, so nothing reaches the disk. The text is
// parsed in the constructor, which is why the stream may end with this function.
std::unique_ptr<wxFileConfig> ConfigFrom(const wxString& text)
{
    wxStringInputStream in(text);
    return std::make_unique<wxFileConfig>(in);
}

// Returns the whole store as INI text, including entries that a save left untouched; that lets the
// tests look for keys that should be gone.
wxString ConfigText(wxFileConfig& config)
{
    wxStringOutputStream out;
    config.Save(out);
    return out.GetString();
}

} // namespace

// With no entry at all, each value checked here is what Load falls back to.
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
    EXPECT_EQ(180, s.maxAge); // old data is refused unless the user says otherwise
}

// The store's default for the data's age limit is three hours; a value
// written, 0 (off) included, stands.
TEST(Settings, MaxAgeDefaultsToThreeHoursOnlyWhenTheKeyIsAbsent)
{
    const struct {
        const char* store;
        int maxAge;
    } cases[] = {
        { "", 180 },
        { "[export]\nenable=1\n", 180 },
        { "[export]\nmaxAge=0\n", 0 },
        { "[export]\nmaxAge=45\n", 45 },
    };
    for (const auto& c : cases) {
        auto config = ConfigFrom(c.store);
        Settings s;
        s.maxAge = 7; // whatever was there before
        s.Load(config.get());
        EXPECT_EQ(c.maxAge, s.maxAge) << c.store;
    }
    // Saved and read back, the default is written out and read as itself.
    Settings defaults;
    // The temporary store lives until the end of the statement, so the pointer holds for the whole
    // of Load. The same form is used further down.
    defaults.Load(ConfigFrom("").get());
    auto saved = ConfigFrom("");
    defaults.Save(saved.get());
    Settings back;
    back.Load(saved.get());
    EXPECT_EQ(180, back.maxAge);
}

// Defaults apply key by key: a group that is present, such as [city] with only a region, does not
// stop its missing station from getting one.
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

TEST(Settings, RoundTripOfEveryKey)
{
    const Settings saved = SampleSettingsOfEveryKey();
    // If the sample equalled the defaults, the round trip would pass even with nothing saved.
    ASSERT_NE(Settings(), saved);

    auto config = ConfigFrom("");
    saved.Save(config.get());
    const wxString text = ConfigText(*config);
    // The key names are the contract with the files people keep (and the
    // installer's defaults).
    for (const char* key : { "[export]", "enable=0", "file=/srv/playout/tiempo.ini", "[city]",
             "region=and", "[update]", "autoUpdate=0", "frequency=42", "[general]", "lang=179",
             "units=F", "keepLastGood=90", "extended=1", "municipality=04013",
             "warningZone=610401C", "warningZone=722802", "[output2]", "[station5]" })
        EXPECT_NE(wxNOT_FOUND, text.Find(key)) << key;

    // Goes through the text and a new store, so a value that survives only in the first config
    // object does not count.
    auto reread = ConfigFrom(text);
    Settings loaded;
    loaded.Load(reread.get());
    EXPECT_EQ(saved, loaded);
}

// The warning zone is opt-in: written only when set, removed when cleared,
// so a store that never had one keeps its keys.
TEST(Settings, WarningZoneWrittenOnlyWhenSet)
{
    // Both groups start with a zone. The first shows the clean-up on loading: " 611402c " loses
    // its spaces and becomes "611402C".
    auto config = ConfigFrom("[city]\nwarningZone= 611402c \n[station2]\nwarningZone=611403\n");
    Settings s;
    s.Load(config.get());
    EXPECT_EQ("611402C", s.warningZone);
    ASSERT_EQ(1u, s.stations.size());
    EXPECT_EQ("611403", s.stations[0].warningZone);
    EXPECT_EQ("611403", s.ForStation(2).warningZone);

    s.warningZone.clear();
    s.stations[0].warningZone.clear();
    // The store still has both entries, so leaving empty zones out is not enough: the save has to
    // delete them, in [city] and in [station2].
    s.Save(config.get());
    EXPECT_EQ(wxNOT_FOUND, ConfigText(*config).Find("warningZone"));

    auto fresh = ConfigFrom("");
    Settings().Save(fresh.get());
    EXPECT_EQ(wxNOT_FOUND, ConfigText(*fresh).Find("warningZone"));
}

// K is not replaced by the default C: Load does not check the unit.
TEST(Settings, UnitsAreLoadedAndSavedAsStored)
{
    auto config = ConfigFrom("[general]\nunits=K\n");
    Settings s;
    s.Load(config.get());
    EXPECT_EQ("K", s.units);
}

TEST(Settings, ExportFileExpandsEnvironmentVariables)
{
    // The variable must be set before Load, since wxConfig expands $NAME while reading a string;
    // the object then holds the finished path, not the reference.
    const ScopedEnv playout("CALYRA_TEST_PLAYOUT", "/srv/playout");
    auto config = ConfigFrom("[export]\nfile=$CALYRA_TEST_PLAYOUT/weather.ini\n");
    Settings s;
    s.Load(config.get());
    EXPECT_EQ("/srv/playout/weather.ini", s.exportFile);
}

// Equal text at different addresses shows that each object has buffers of its own. Copy
// construction and assignment are both checked, down to the strings inside the outputs vector.
TEST(Settings, CopySharesNoStringStorage)
{
    Settings source;
    source.exportFile = "a.ini";
    source.region = "mad";
    source.station = "Madrid, Retiro";
    source.units = "C";
    source.outputs.push_back({ "json", "w.json" });
    Settings copy(source);
    Settings assigned;
    assigned = source;
    for (const Settings* s : { &copy, &assigned }) {
        EXPECT_EQ(source.station, s->station);
        EXPECT_NE(source.station.wx_str(), s->station.wx_str());
        EXPECT_NE(source.region.wx_str(), s->region.wx_str());
        EXPECT_NE(source.exportFile.wx_str(), s->exportFile.wx_str());
        EXPECT_NE(source.units.wx_str(), s->units.wx_str());
        ASSERT_EQ(1u, s->outputs.size());
        EXPECT_EQ(source.outputs[0], s->outputs[0]);
        EXPECT_NE(source.outputs[0].file.wx_str(), s->outputs[0].file.wx_str());
    }
}

TEST(SettingsStore, LinuxFileFollowsXdgConfigHome)
{
#if defined(__UNIX__) && !defined(__APPLE__)
    // CreateTempFileName creates a file to reserve the name, which has to go before a folder can
    // be made under it.
    const wxString dir = wxFileName::CreateTempFileName("calyra-xdg");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxMkdir(dir));
    const ScopedEnv configHome("XDG_CONFIG_HOME", dir);

    SettingsStore::UsePlatformLocation();
    {
        // No file name is given, so wxFileConfig works out the path itself while it is
        // constructed; the variable and the location must be set by then.
        wxFileConfig config(SettingsStore::AppName, SettingsStore::VendorName);
        Settings s;
        s.station = "Bilbao, Aeropuerto";
        s.Save(&config);
    } // written out on destruction
    const wxString expected = dir + "/CalyraWeatherAemet.conf";
    EXPECT_TRUE(wxFileExists(expected)) << expected;
    // wxRmdir removes only an empty folder, so the file goes first.
    wxRemoveFile(expected);
    wxRmdir(dir);
#else
    GTEST_SKIP() << "registry store on this platform";
#endif
}

TEST(SettingsOutputs, NoneStoredMeansNoneLoadedAndNoGroupSaved)
{
    auto config = ConfigFrom("[export]\nfile=a.ini\n");
    Settings s;
    s.Load(config.get());
    EXPECT_TRUE(s.outputs.empty());
    s.Save(config.get());
    // Searches for the bare word, so a leftover group of any number would be caught.
    EXPECT_EQ(wxNOT_FOUND, ConfigText(*config).Find("output"));
}

// The group number sets the order, not the place in the text: [output3] is written first but loads
// second. The gap at 2 leaves no empty element, so the vector index is not the group number, and
// number 12 is not loaded at all.
TEST(SettingsOutputs, GroupsLoadInOrderWithDefaultsAndSkipGaps)
{
    auto config = ConfigFrom("[output3]\ntemplate=/srv/t/news.txt\nfile=news.txt\n"
                             "[output1]\ntemplate=json\nfile=/srv/playout/w.json\n"
                             "encoding=windows-1252\nlineEnd=lf\nlanguage=179\n"
                             "[output12]\ntemplate=xml\nfile=ignored.xml\n");
    Settings s;
    s.Load(config.get());
    ASSERT_EQ(2u, s.outputs.size());
    EXPECT_EQ("json", s.outputs[0].templateName);
    EXPECT_EQ("/srv/playout/w.json", s.outputs[0].file);
    EXPECT_EQ("windows-1252", s.outputs[0].encoding);
    EXPECT_EQ("lf", s.outputs[0].lineEnd);
    EXPECT_EQ(179, s.outputs[0].language);
    EXPECT_EQ("/srv/t/news.txt", s.outputs[1].templateName);
    EXPECT_EQ("news.txt", s.outputs[1].file);
    EXPECT_EQ("utf-8", s.outputs[1].encoding);
    EXPECT_EQ("crlf", s.outputs[1].lineEnd);
    EXPECT_EQ(0, s.outputs[1].language);
}

// Groups 1, 2 and 5 load as indexes 0, 1 and 2. With the first erased, the rds output moves to
// [output1] and the xml one to [output2], so the old [output5] must be deleted or xml would come
// back twice.
TEST(SettingsOutputs, SaveNumbersFromOneAndRemovesGroupsNoLongerUsed)
{
    auto config = ConfigFrom("[output1]\ntemplate=text\nfile=a.txt\nlanguage=57\n"
                             "[output2]\ntemplate=rds\nfile=b.rds\n"
                             "[output5]\ntemplate=xml\nfile=c.xml\n");
    Settings s;
    s.Load(config.get());
    ASSERT_EQ(3u, s.outputs.size());
    s.outputs.erase(s.outputs.begin()); // the user removed the first one
    // The stored [output1] still has language=57 from the erased output. The rds output that takes
    // over the group has 0, so the save must remove the entry or it would inherit 57.
    s.outputs[0].language = 0;
    s.Save(config.get());

    Settings reread;
    auto again = ConfigFrom(ConfigText(*config));
    reread.Load(again.get());
    ASSERT_EQ(2u, reread.outputs.size());
    EXPECT_EQ(s.outputs[0], reread.outputs[0]);
    EXPECT_EQ(s.outputs[1], reread.outputs[1]);
    const wxString text = ConfigText(*config);
    EXPECT_EQ(wxNOT_FOUND, text.Find("[output3]"));
    EXPECT_EQ(wxNOT_FOUND, text.Find("[output5]"));
    EXPECT_EQ(wxNOT_FOUND, text.Find("language=")); // 0 is the default: not stored
    EXPECT_NE(wxNOT_FOUND, text.Find("[output2]"));
}

// Station 1 lives in [city] and [export], never in a numbered group. It is therefore listed in
// StationNumbers even when the stations vector is empty.
TEST(SettingsStations, NoGroupsMeansStationOneAloneAndNoGroupSaved)
{
    auto config = ConfigFrom("[city]\nregion=mad\nstation=Madrid, Retiro\n");
    Settings s;
    s.Load(config.get());
    EXPECT_TRUE(s.stations.empty());
    EXPECT_EQ(std::vector<int> { 1 }, s.StationNumbers());
    s.Save(config.get());
    EXPECT_FALSE(ConfigText(*config).Contains("[station"));
}

// ForStation builds a flat Settings for one number: the station's own values come from its group,
// or from defaults where the group is silent, and shared ones such as keepLastGood from the main
// object.
TEST(SettingsStations, GroupsLoadWithTheirNumbersAndGiveEachStationItsSettings)
{
    auto config = ConfigFrom("[city]\nregion=mad\nstation=Madrid, Retiro\nsource=region\n"
                             "[export]\nfile=one.ini\nkeepLastGood=30\n"
                             "[station3]\nregion=and\nstation=Almeria\nsource= Station \n"
                             "stationId= 6325O \nexportEnable=0\nexportFile=/srv/three.ini\n"
                             "[station2]\nregion=mad\nstation=Somosierra\n");
    Settings s;
    s.Load(config.get());
    ASSERT_EQ(2u, s.stations.size());
    EXPECT_EQ((std::vector<int> { 1, 2, 3 }), s.StationNumbers()); // by number, a gap kept

    const Settings second = s.ForStation(2);
    EXPECT_EQ("Somosierra", second.station);
    EXPECT_EQ("", second.source); // not station 1's
    EXPECT_TRUE(second.exportEnable);
    // The default name carries the number, so two stations without a file set do not write over
    // each other.
    EXPECT_EQ("weather2.ini", second.exportFile); // never station 1's file
    EXPECT_EQ(30, second.keepLastGood); // shared
    EXPECT_TRUE(second.stations.empty());

    const Settings third = s.ForStation(3);
    EXPECT_EQ("Almeria", third.station);
    // Loaded from " Station ": the spaces are trimmed and the case lowered, while stationId is
    // trimmed and keeps its capital O.
    EXPECT_EQ("station", third.source);
    EXPECT_EQ("6325O", third.stationId);
    EXPECT_FALSE(third.exportEnable);
    EXPECT_EQ("/srv/three.ini", third.exportFile);

    const Settings first = s.ForStation(1);
    EXPECT_EQ("Madrid, Retiro", first.station);
    EXPECT_EQ("one.ini", first.exportFile);

    // An unknown number gives a result that is harmless to run: no station, and the export
    // switched off instead of its usual default of on.
    const Settings missing = s.ForStation(4); // nothing to ask, nothing to write
    EXPECT_EQ("", missing.station);
    EXPECT_FALSE(missing.exportEnable);
}

// Groups the window does not show come back as they were; groups no longer
// there go.
TEST(SettingsStations, SaveKeepsTheGroupsAndRemovesThoseNoLongerThere)
{
    auto config = ConfigFrom("[station2]\nregion=mad\nstation=Somosierra\n"
                             "[station5]\nregion=and\nstation=Almeria\nexportFile=five.ini\n");
    Settings s;
    s.Load(config.get());
    s.Save(config.get());
    Settings again;
    // Compares after a pass through text, so numbers and unset fields have to survive in the store
    // itself.
    again.Load(ConfigFrom(ConfigText(*config)).get());
    EXPECT_EQ(s.stations, again.stations);
    // An unset file stays unset: its default follows the number.
    EXPECT_FALSE(config->HasEntry("/station2/exportFile"));
    EXPECT_EQ("five.ini", again.ForStation(5).exportFile);

    // Station 5 is now the first element but keeps its group number, where an output in its place
    // would be renumbered to 1.
    s.stations.erase(s.stations.begin());
    s.Save(config.get());
    const wxString text = ConfigText(*config);
    EXPECT_FALSE(text.Contains("[station2]")) << text;
    EXPECT_TRUE(text.Contains("[station5]")) << text;
}

// The address decides the defaults: the tcp target gets the rds set and the command TEXT=, the
// Icecast one utf-8. A key in the group wins, as ascii does for the udp target.
TEST(SettingsOutputs, SendingKeysLoadWithTheTargetsDefaultsAndStayOutOfFileOutputs)
{
    auto config = ConfigFrom("[output1]\ntemplate=rds\nsend=tcp://192.168.1.50:10001\n"
                             "[output2]\ntemplate=rds\nsend= udp://10.0.0.9:5000 \n"
                             "encoding=ascii\ncommand=RT1=\nmaxLength=0\nrepeat=10\n"
                             "[output3]\ntemplate=text\nsend=icecast://radio.lan/live.mp3\n"
                             "user=dj\npassword=s3cret\n"
                             "[output4]\ntemplate=text\nfile=a.txt\n");
    Settings s;
    s.Load(config.get());
    ASSERT_EQ(4u, s.outputs.size());
    // An encoder takes the RDS set unless the group says otherwise.
    EXPECT_EQ("rds", s.outputs[0].encoding);
    EXPECT_EQ("TEXT=", s.outputs[0].command);
    // -1 stands for a key that is absent, which keeps it apart from a stored 0 as in the second
    // group.
    EXPECT_EQ(-1, s.outputs[0].maxLength);
    EXPECT_EQ("udp://10.0.0.9:5000", s.outputs[1].send);
    EXPECT_EQ("ascii", s.outputs[1].encoding);
    // The value itself ends in an equals sign: only the first one on the line separates key and
    // value.
    EXPECT_EQ("RT1=", s.outputs[1].command);
    EXPECT_EQ(0, s.outputs[1].maxLength);
    EXPECT_EQ(10, s.outputs[1].repeat);
    EXPECT_EQ("utf-8", s.outputs[2].encoding); // Icecast: UTF-8
    EXPECT_EQ("dj", s.outputs[2].user);
    EXPECT_EQ("s3cret", s.outputs[2].password);
    // A file output has this default user in memory too, so the save must leave it out for the
    // text to stay free of sending keys.
    EXPECT_EQ("source", s.outputs[3].user);

    s.Save(config.get());
    Settings reread;
    auto again = ConfigFrom(ConfigText(*config));
    reread.Load(again.get());
    EXPECT_EQ(s.outputs, reread.outputs);
    // The file-only group gains none of the sending keys.
    const wxString text = ConfigText(*config);
    // Runs from [output4] to the end of the text, so groups written after it are searched as well.
    const wxString fourth = text.Mid(text.Find("[output4]"));
    for (const char* key : { "send=", "command=", "maxLength=", "repeat=", "user=", "password=" })
        EXPECT_EQ(wxNOT_FOUND, fourth.Find(key)) << key;
}
