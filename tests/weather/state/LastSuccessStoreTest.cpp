/*
 * Saves an observation through LastSuccessStore and loads it back, from the same store or from a
 * second one on the same settings path. A load ends in one of three ways: a value, nothing at all
 * when no file exists, or nothing with the problem "damaged" or "foreign". The other tests write
 * the file by hand, to check broken contents, a FIFO and older files with fewer entries or decimal
 * commas. Sample and ExpectSame supply and compare the entries that older files hold too.
 */
#include "weather/state/LastSuccessStore.h"

#include "support/ScratchFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <string>

#ifndef __WINDOWS__
#include <sys/stat.h>
#endif

namespace {

LastSuccess Sample()
{
    LastSuccess success;
    success.time = wxDateTime(15, wxDateTime::Dec, 2026, 7, 5, 9);
    Observation& obs = success.values;
    obs.location = wxString::FromUTF8("Almer\xC3\xAD"
                                      "a");
    obs.observationPoint = obs.location;
    // The two times differ (14:00 here, 14:20 below), so a store that mixed up the two entries
    // would be noticed.
    obs.observationTime = "25/05/2024 14:00";
    obs.temperatureDecimals = "22.6";
    obs.temperature = "23";
    obs.humidity = ""; // an empty value stays empty
    obs.wind = "11.5";
    obs.windDirection = "E";
    obs.stationFound = true;
    obs.observationHour = "25/05/2024 14:20";
    return success;
}

// Leaves out source, place, observedAt and the gust-to-minimum fields, so it also fits a load from
// an older file, where those are missing. SourceAndObservationTimeAreKept checks them itself.
void ExpectSame(const LastSuccess& expected, const LastSuccess& got)
{
    EXPECT_EQ(expected.time, got.time);
    EXPECT_EQ(expected.values.location, got.values.location);
    EXPECT_EQ(expected.values.observationPoint, got.values.observationPoint);
    EXPECT_EQ(expected.values.observationTime, got.values.observationTime);
    EXPECT_EQ(expected.values.temperatureDecimals, got.values.temperatureDecimals);
    EXPECT_EQ(expected.values.temperature, got.values.temperature);
    EXPECT_EQ(expected.values.humidity, got.values.humidity);
    EXPECT_EQ(expected.values.wind, got.values.wind);
    EXPECT_EQ(expected.values.windDirection, got.values.windDirection);
    EXPECT_EQ(expected.values.observationHour, got.values.observationHour);
    // Not compared with the expected value: whatever is loaded must count as a found station.
    EXPECT_TRUE(got.values.stationFound);
}

} // namespace

TEST(LastSuccessStore, SavedSuccessIsReadBackByTheNextRun)
{
    ScratchFolder folder;
    {
        // This store is gone before the next one reads, so the values below can come only from the
        // file.
        const LastSuccessStore store("/home/radio/station.ini", folder.Path());
        EXPECT_FALSE(store.Load().value); // nothing yet, and no problem either
        EXPECT_TRUE(store.Load().problem.empty());
        ASSERT_TRUE(store.Save(Sample()));
    }
    const LastSuccessStore again("/home/radio/station.ini", folder.Path());
    const LastSuccessLoad load = again.Load();
    // An assertion, because the value is dereferenced below and an empty one must end the test
    // here.
    ASSERT_TRUE(load.value);
    EXPECT_TRUE(load.problem.empty());
    ExpectSame(Sample(), *load.value);
    // One file, no temporary left, and a second save replaces it.
    LastSuccess later = Sample();
    later.time += wxTimeSpan::Minutes(5);
    later.values.temperature = "24";
    ASSERT_TRUE(again.Save(later));
    ExpectSame(later, *again.Load().value);
    // Counts everything in the folder after two saves, so a leftover temporary file or a second
    // copy would make it more than one.
    EXPECT_EQ(1u, folder.Names().size());
}

TEST(LastSuccessStore, EachStoreHasItsOwnFile)
{
    ScratchFolder folder;
    // The folder is the same for both; only the settings path tells them apart, so the file's name
    // has to depend on it.
    const LastSuccessStore one("/home/radio/one.ini", folder.Path());
    const LastSuccessStore two("/home/radio/two.ini", folder.Path());
    ASSERT_TRUE(one.Save(Sample()));
    EXPECT_NE(one.Path(), two.Path());
    EXPECT_FALSE(two.Load().value);
}

TEST(LastSuccessStore, DamagedOrForeignFileIsIgnoredWithAReason)
{
    // A file the store itself wrote, read into memory before its scratch folder goes. The damaged
    // cases start from these bytes, so each one differs from a good file in a single way.
    const std::string sound = [] {
        ScratchFolder folder;
        const LastSuccessStore store("/home/radio/station.ini", folder.Path());
        store.Save(Sample());
        return ReadBytes(store.Path());
    }();
    // Replaces the first occurrence only. If the text is not there, the result is "missing " and
    // that text, which is no JSON and so cannot pass for a good file.
    auto replaced = [&sound](const std::string& from, const std::string& to) {
        std::string text = sound;
        const size_t at = text.find(from);
        return at == std::string::npos ? std::string("missing ") + from
                                       : text.replace(at, from.size(), to);
    };
    // "foreign" is for a readable file of another settings path or format, "damaged" for the rest.
    // In time-as-text the number moves to a key "t", so the JSON stays valid and only the type of
    // "time" is wrong. The bytes F4 BB BB BF would encode a value above U+10FFFF, which UTF-8 does
    // not allow. In huge, leading spaces are legal JSON, so it is the 1048576 extra bytes that are
    // refused.
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        { "empty", "", "damaged" },
        { "cut-short", sound.substr(0, sound.size() / 2), "damaged" },
        { "not-json", "[weather]\r\nlocation=x\r\n", "damaged" },
        { "bad-utf8", replaced("Almer", "Alm\xF4\xBB\xBB\xBFr"), "damaged" },
        { "time-as-text", replaced("\"time\": ", "\"time\": \"x\", \"t\": "), "damaged" },
        { "value-missing", replaced("\"wind\":", "\"wond\":"), "damaged" },
        { "value-not-text", replaced("\"temperature\": \"23\"", "\"temperature\": 23"), "damaged" },
        { "huge", std::string(1 << 20, ' ') + sound, "damaged" },
        { "other-store", replaced("station.ini", "other.ini"), "foreign" },
        { "other-format", replaced("last-success-1", "last-success-9"), "foreign" },
        { "json-array", "[1, 2]", "damaged" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const LastSuccessStore store("/home/radio/station.ini", folder.Path());
        // Written to the path the store chooses, so Load meets the bytes where its own file would
        // be.
        ASSERT_TRUE(WriteBytes(store.Path(), c.bytes));
        const LastSuccessLoad load = store.Load();
        EXPECT_FALSE(load.value);
        EXPECT_EQ(wxString(c.problem), load.problem);
        EXPECT_TRUE(LastSuccessStore::ProblemLogLine(store.Path(), load.problem)
                        .Contains("reason=" + load.problem));
        // The next success replaces it.
        ASSERT_TRUE(store.Save(Sample()));
        EXPECT_TRUE(store.Load().value);
    }
}

#ifndef __WINDOWS__
TEST(LastSuccessStore, FifoInItsPlaceIsNeverWaitedOn)
{
    ScratchFolder folder;
    const LastSuccessStore store("/home/radio/station.ini", folder.Path());
    ASSERT_EQ(0, mkfifo(store.Path().fn_str(), 0600));
    // Opening a FIFO for reading normally waits until someone opens it for writing. The load must
    // return at once and report it like any other unusable file.
    const LastSuccessLoad load = store.Load(); // would block without a writer
    EXPECT_FALSE(load.value);
    EXPECT_EQ("damaged", load.problem);
}
#endif

// Where the values came from, when they were measured and the rest of the
// observation travel with them; a file written before they were kept still
// loads.
TEST(LastSuccessStore, SourceAndObservationTimeAreKept)
{
    ScratchFolder folder;
    const LastSuccessStore store("/home/radio/station.ini", folder.Path());
    LastSuccess success = Sample();
    success.values.source = "station";
    // Starts with a line feed, which JSON allows in a string only when escaped, so this checks the
    // escaping both ways.
    success.values.place = "\n3195";
    success.values.observedAt = 1716639600;
    // Pointers to members let the same list fill the fields, compare them and later check that
    // they are empty.
    wxString Observation::*const rest[] = { &Observation::gust, &Observation::gustDirection,
        &Observation::precipitation, &Observation::pressure, &Observation::pressureTrend,
        &Observation::observedMax, &Observation::observedMaxTime, &Observation::observedMin,
        &Observation::observedMinTime };
    int n = 0;
    // Each field gets its own number, from 1.5 for gust to 9.5 for observedMinTime, so two swapped
    // fields would not compare equal.
    for (wxString Observation::*field : rest)
        success.values.*field = wxString::Format("%d.5", ++n);
    ASSERT_TRUE(store.Save(success));
    const LastSuccessLoad load = store.Load();
    ASSERT_TRUE(load.value);
    EXPECT_EQ("station", load.value->values.source);
    EXPECT_EQ("\n3195", load.value->values.place);
    EXPECT_EQ(1716639600, load.value->values.observedAt);
    for (wxString Observation::*field : rest)
        EXPECT_EQ(success.values.*field, load.value->values.*field);

    // Turns the new file into an older one by taking out the added entries. The keys are searched
    // with both quotes, so "gust" cannot match "gustDirection".
    std::string older = ReadBytes(store.Path());
    for (const char* key : { "\"source\"", "\"place\"", "\"observedAt\"", "\"gust\"",
             "\"gustDirection\"", "\"precipitation\"", "\"pressure\"", "\"pressureTrend\"",
             "\"observedMax\"", "\"observedMaxTime\"", "\"observedMin\"", "\"observedMinTime\"" }) {
        const size_t at = older.find(key);
        ASSERT_NE(std::string::npos, at) << key;
        // Removes from the key to the line feed, that included, which relies on the store writing
        // one entry to a line. The line feed inside the place value is escaped in the file and
        // does not end the line early.
        older.erase(at, older.find('\n', at) + 1 - at);
    }
    // The entries removed may have left a comma before the closing brace.
    const size_t brace = older.find("\n }");
    if (brace != std::string::npos && older[brace - 1] == ',')
        older.erase(brace - 1, 1);
    ASSERT_TRUE(WriteBytes(store.Path(), older));
    const LastSuccessLoad old = store.Load();
    ASSERT_TRUE(old.value) << older;
    ExpectSame(Sample(), *old.value);
    // Missing additions load as empty text or zero. A missing "wind", which older files did have,
    // makes the file damaged instead.
    EXPECT_EQ("", old.value->values.source);
    EXPECT_EQ(0, old.value->values.observedAt);
    for (wxString Observation::*field : rest)
        EXPECT_EQ("", old.value->values.*field);
}

// Files of the versions that kept the numbers in the interface's language
// ("15,3") load with the agency's full stop, so that they follow the
// language of today; anything but a plain number is left as it was.
TEST(LastSuccessStore, NumbersOfOlderFilesLoseTheirLanguage)
{
    // The comma becomes a full stop only when it is the single one and has digits on both sides:
    // "-0,4" changes, while ",5", "5," and "1,2,3" stay.
    const struct {
        const char* stored;
        const char* loaded;
    } cases[] = {
        { "15,3", "15.3" },
        { "-0,4", "-0.4" },
        { "21.4", "21.4" },
        { "62", "62" },
        { "N/A", "N/A" },
        { "", "" },
        { "1,2,3", "1,2,3" },
        { ",5", ",5" },
        { "5,", "5," },
        { "a,b", "a,b" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ScratchFolder folder;
        const LastSuccessStore store("/home/radio/station.ini", folder.Path());
        // As the version before wrote it, in Spanish.
        const std::string older = std::string("{\n \"format\": \"calyraweather-last-success-1\",\n"
                                              " \"store\": \"/home/radio/station.ini\",\n"
                                              " \"time\": 1716639600,\n \"values\": {\n"
                                              "  \"humidity\": \"")
            + c.stored + "\",\n  \"location\": \"Madrid, Retiro\",\n"
            + "  \"observationHour\": \"25/05/2024 14:20\",\n"
            + "  \"observationPoint\": \"Madrid, Retiro\",\n"
            + "  \"observationTime\": \"25/05/2024 14:00\",\n  \"temperature\": \"15\",\n"
            + "  \"temperatureDecimals\": \"" + c.stored + "\",\n  \"wind\": \"" + c.stored
            + "\",\n  \"windDirection\": \"SO\"\n }\n}\n";
        ASSERT_TRUE(WriteBytes(store.Path(), older));
        const LastSuccessLoad load = store.Load();
        ASSERT_TRUE(load.value) << load.problem;
        EXPECT_EQ(wxString(c.loaded), load.value->values.temperatureDecimals);
        EXPECT_EQ(wxString(c.loaded), load.value->values.humidity);
        EXPECT_EQ(wxString(c.loaded), load.value->values.wind);
        // The comma in a place name is not a decimal one and must come through.
        EXPECT_EQ("Madrid, Retiro", load.value->values.location);
    }
}
