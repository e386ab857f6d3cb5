// The options dialog's station list rules: numbering, moves, the export
// file a station keeps, and what is written back to the store.
#include "app/StationRoster.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The region is the same for all stations built here, and Line() leaves it out, so the tables
// never compare it. Without a file argument exportFile stays empty, which stands for the default
// name made from the station's number.
ExtraStation Extra(int number, const char* station, const char* file = "")
{
    ExtraStation extra;
    extra.number = number;
    extra.region = "mad";
    extra.station = station;
    extra.exportFile = file;
    return extra;
}

// Station 1 (Retiro, weather.ini), [station2] (Getafe, default file) and,
// after a gap, [station4] (Barajas, default file).
Settings ThreeWithAGap()
{
    Settings settings;
    settings.region = "mad";
    settings.station = "Retiro";
    settings.stationId = "3195";
    // List positions and group numbers differ on purpose: positions 0, 1 and 2 hold stations 1, 2
    // and 4. Written back, Barajas becomes number 3, so its old default weather4.ini has to be
    // spelled out or its output would move to weather3.ini.
    settings.stations = { Extra(2, "Getafe"), Extra(4, "Barajas") };
    return settings;
}

} // namespace

// "[station3] Barajas weather4.ini": what the tables compare.
std::string Line(const ExtraStation& extra)
{
    // Only number, name and file are compared; a change in region or exportEnable would not show.
    // An empty file leaves a trailing space, as in "[station2] Getafe ".
    return "[station" + std::to_string(extra.number) + "] " + extra.station.utf8_string() + " "
        + extra.exportFile.utf8_string();
}

// Comparing text lets a failed EXPECT_EQ print whole readable lines, and it checks order and count
// at once.
std::vector<std::string> Lines(const std::vector<ExtraStation>& extras)
{
    std::vector<std::string> lines;
    for (const ExtraStation& extra : extras)
        lines.push_back(Line(extra));
    return lines;
}

TEST(StationRoster, RenumbersInListOrderAndKeepsEachStationsFile)
{
    const struct {
        const char* what;
        std::function<void(StationRoster&)> change;
        // Station 1's name and export/file, then the [stationN] groups.
        const char* firstStation;
        // Station 1 is kept in the settings' own station and exportFile, not in the stations
        // vector, so it is checked apart from the extras.
        const char* firstFile;
        std::vector<ExtraStation> extras;
    } cases[] = {
        { "unchanged: the gap closes, [station4]'s default file goes by name",
            [](StationRoster&) {}, "Retiro", "weather.ini",
            { Extra(2, "Getafe"), Extra(3, "Barajas", "weather4.ini") } },
        { "remove the first: station 2 takes the city keys and its own file",
            [](StationRoster& list) { EXPECT_TRUE(list.Remove(0)); }, "Getafe", "weather2.ini",
            { Extra(2, "Barajas", "weather4.ini") } },
        { "move the first down: it takes its file along",
            [](StationRoster& list) { EXPECT_TRUE(list.MoveDown(0)); }, "Getafe", "weather2.ini",
            { Extra(2, "Retiro", "weather.ini"), Extra(3, "Barajas", "weather4.ini") } },
        { "move the last up: only moved stations name their file",
            [](StationRoster& list) { EXPECT_TRUE(list.MoveUp(2)); }, "Retiro", "weather.ini",
            { Extra(2, "Barajas", "weather4.ini"), Extra(3, "Getafe", "weather2.ini") } },
        { "an added station follows its new number",
            [](StationRoster& list) {
                // Getafe goes, Barajas moves up to position 1 and the new station lands at
                // position 2. Barajas changes from number 4 to 2 and so names weather4.ini, while
                // Alcala has had no earlier file to keep and its exportFile stays empty.
                EXPECT_TRUE(list.Remove(1));
                EXPECT_TRUE(list.Add());
                list.At(2).station = "Alcala";
            },
            "Retiro", "weather.ini", { Extra(2, "Barajas", "weather4.ini"), Extra(3, "Alcala") } },
        { "a named file stays as named",
            [](StationRoster& list) {
                // The path is set before the move to show that it travels with the station.
                // Getafe, pushed from number 2 to 3, gets its old default weather2.ini by name.
                list.At(2).exportFile = "/srv/barajas.ini";
                EXPECT_TRUE(list.MoveUp(2));
            },
            "Retiro", "weather.ini",
            { Extra(2, "Barajas", "/srv/barajas.ini"), Extra(3, "Getafe", "weather2.ini") } },
        { "no neighbour: nothing moves, the last station stays",
            [](StationRoster& list) {
                // Positions count from 0, so with three stations 0 has nothing above it, 2 has
                // nothing below it and 3 is just past the end. The refused calls change nothing,
                // yet writing back still closes the gap.
                EXPECT_FALSE(list.MoveUp(0));
                EXPECT_FALSE(list.MoveDown(2));
                EXPECT_FALSE(list.Remove(3));
            },
            "Retiro", "weather.ini", { Extra(2, "Getafe"), Extra(3, "Barajas", "weather4.ini") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StationRoster list(ThreeWithAGap());
        c.change(list);
        // The target starts with the old groups 2 and 4, so ToSettings() must replace the extras,
        // not add to them.
        Settings written = ThreeWithAGap();
        list.ToSettings(written);
        EXPECT_EQ(c.firstStation, written.station);
        EXPECT_EQ(c.firstFile, written.exportFile);
        EXPECT_EQ(Lines(c.extras), Lines(written.stations));
    }
}

TEST(StationRoster, AddsUpToNineAndNeverRemovesTheLast)
{
    // Default settings already give a roster of one station, the least it may hold.
    StationRoster list { Settings() };
    EXPECT_FALSE(list.CanRemove());
    EXPECT_FALSE(list.Remove(0));
    // Counting starts at 2 because the first station is there already; eight additions fill the
    // list.
    for (int count = 2; count <= Settings::kMaxStations; ++count)
        EXPECT_TRUE(list.Add()) << count;
    EXPECT_FALSE(list.CanAdd());
    EXPECT_FALSE(list.Add());
    EXPECT_EQ(9u, list.Count());

    Settings written;
    list.ToSettings(written);
    // Nine stations make eight extras, as the first one is held in the settings' own fields.
    ASSERT_EQ(8u, written.stations.size());
    EXPECT_EQ(9, written.stations.back().number);
    EXPECT_EQ("", written.stations.back().exportFile) << "weather9.ini, by default";

    // Removing position 0 makes the next station the first one on each pass, until one is left and
    // CanRemove() ends the loop.
    while (list.CanRemove())
        EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(1u, list.Count());
}

TEST(StationRoster, RefusesTwoStationsWritingOneFileAndNamesBoth)
{
    const struct {
        const char* what;
        std::function<void(StationRoster&)> change;
        bool clash;
        // Positions in the list from 0, not station numbers; they are read only when a clash is
        // expected.
        size_t first, second;
    } cases[] = {
        { "three default files", [](StationRoster&) {}, false, 0, 0 },
        { "a file named like another's default",
            [](StationRoster& list) { list.At(2).exportFile = "weather2.ini"; }, true, 1, 2 },
        { "the same file through ./",
            [](StationRoster& list) { list.At(1).exportFile = "./weather.ini"; }, true, 0, 1 },
        { "a station that exports nothing clashes with none",
            [](StationRoster& list) {
                // The file is the one station 1 writes, so only the switched-off export keeps this
                // from being a clash.
                list.At(1).exportFile = "weather.ini";
                list.At(1).exportEnable = false;
            },
            false, 0, 0 },
        { "an added station's default taken by name",
            [](StationRoster& list) {
                // The added station sits at position 2 with number 3, so its unnamed file is
                // weather3.ini. Getafe at position 1 then names that file. Barajas would not do
                // here: its default is still weather4.ini.
                EXPECT_TRUE(list.Remove(2));
                EXPECT_TRUE(list.Add());
                list.At(1).exportFile = "weather3.ini";
            },
            true, 1, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StationRoster list(ThreeWithAGap());
        c.change(list);
        StationFileClash clash;
        ASSERT_EQ(c.clash, list.FindFileClash(clash));
        if (!c.clash)
            continue;
        EXPECT_EQ(c.first, clash.first);
        EXPECT_EQ(c.second, clash.second);
    }

    StationRoster list(ThreeWithAGap());
    list.At(2).exportFile = "weather2.ini";
    StationFileClash clash;
    ASSERT_TRUE(list.FindFileClash(clash));
    // The text counts stations by their place in the list: positions 1 and 2 read as 2 and 3,
    // although Barajas came from [station4].
    EXPECT_EQ("Two stations write weather2.ini: station 2 (Getafe) and station 3 (Barajas). "
              "Give one of them another export file.",
        FileClashText(list, clash));
    // The clash holds positions only and the names are read from the list when the text is made,
    // so the same clash can be used again. A station without a name is given by number alone, with
    // no empty brackets.
    list.At(1).station.clear();
    EXPECT_NE(wxNOT_FOUND, FileClashText(list, clash).Find(": station 2 and station 3 (Barajas)"));
}

// A store with one station must come through the roster unchanged. The settings are saved once
// directly and once after ToSettings(), and the two texts must match in full, including the order
// of keys.
TEST(StationRoster, OneStationSavesTheSameKeysAsBefore)
{
    Settings stored;
    stored.region = "mad";
    stored.station = "Getafe";
    stored.exportFile = "/srv/playout/weather.ini";
    // Style 0 asks for neither a local nor a global file, so this config lives in memory and
    // touches nothing on disk.
    wxFileConfig before(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
    stored.Save(&before);

    Settings written = stored;
    StationRoster(stored).ToSettings(written);
    wxFileConfig after(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
    written.Save(&after);

    wxStringOutputStream beforeText, afterText;
    before.Save(beforeText);
    after.Save(afterText);
    EXPECT_EQ(beforeText.GetString(), afterText.GetString());
    EXPECT_EQ(wxNOT_FOUND, afterText.GetString().Find("[station"));
}

TEST(StationRoster, SavingClosesGapsAndRemovesUnusedGroups)
{
    // Groups 2, 4 and 7 load as positions 1, 2 and 3, so Remove(3) below drops the station named
    // Old.
    wxStringInputStream in("[city]\nstation=Retiro\n[station2]\nstation=Getafe\n"
                           "[station4]\nstation=Barajas\n[station7]\nstation=Old\n");
    wxFileConfig config(in);
    Settings settings;
    settings.Load(&config);
    StationRoster list(settings);
    ASSERT_EQ(4u, list.Count());
    EXPECT_TRUE(list.Remove(3));
    list.ToSettings(settings);
    // Saving goes into the config that was loaded, where [station4] and [station7] still exist.
    // Save() has to delete them, or the next load would bring back Old and a second Barajas.
    settings.Save(&config);

    EXPECT_TRUE(config.HasGroup("/station2"));
    EXPECT_TRUE(config.HasGroup("/station3"));
    EXPECT_FALSE(config.HasGroup("/station4"));
    EXPECT_FALSE(config.HasGroup("/station7"));
    // Barajas moved from group 4 to 3 and so names its old file, while Getafe kept number 2 and
    // needs no entry.
    EXPECT_EQ("Barajas", config.Read("/station3/station", ""));
    EXPECT_EQ("weather4.ini", config.Read("/station3/exportFile", ""));
    EXPECT_FALSE(config.HasEntry("/station2/exportFile")) << "its default is still its own";
}
