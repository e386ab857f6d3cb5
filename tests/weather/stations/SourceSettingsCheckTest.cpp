// What the options dialog says before it saves a source that cannot work.
#include "weather/stations/SourceSettingsCheck.h"

#include <gtest/gtest.h>

// Each row goes through two steps: CheckSourceSettings names one problem, and BlocksSaving decides
// from that problem alone whether saving is refused. NothingToAsk is the one problem here that
// still lets the user save.
TEST(SourceSettingsCheck, NamesWhatTheChosenSourceLacks)
{
    using P = SourceSettingsProblem;
    const struct {
        const char* what;
        const char* source;
        const char* region;
        const char* station;
        const char* code;
        const char* key;
        const char* url;
        P problem;
        bool blocks;
    } cases[] = {
        { "automatic with a station", "", "mad", "Getafe", "", "", "", P::None, false },
        { "automatic with a code alone", "", "mad", "", "3195", "", "", P::None, false },
        { "automatic with nothing: first start", "", "", "", "", "", "", P::NothingToAsk, false },
        { "automatic, key and code, bad address", "", "", "", "3195", "K", "ftp://x",
            P::BadOpenDataAddress, true },
        { "automatic, bad address unused without key", "", "mad", "Getafe", "", "", "x", P::None,
            false },
        { "region alone without a station", "region", "mad", "", "3195", "K", "", P::NoStation,
            true },
        { "region alone without a region", "region", "", "Getafe", "", "", "", P::NoRegion, true },
        { "region alone, complete", "region", "mad", "Getafe", "", "", "", P::None, false },
        { "station's file without a code", "station", "mad", "Getafe", "", "", "", P::NoStationCode,
            true },
        { "station's file without a region", "station", "", "", "3195", "", "", P::NoRegion, true },
        { "station's file, complete, no station name", "station", "mad", "", "3195", "", "",
            P::None, false },
        { "OpenData without a code", "opendata", "", "", "", "K", "https://opendata.aemet.es",
            P::NoStationCode, true },
        { "OpenData without a key", "opendata", "", "", "3195", "", "https://opendata.aemet.es",
            P::NoApiKey, true },
        { "OpenData, empty address", "opendata", "", "", "3195", "K", "", P::BadOpenDataAddress,
            true },
        { "OpenData, scheme alone", "opendata", "", "", "3195", "K", "https://",
            P::BadOpenDataAddress, true },
        { "OpenData, complete, http in capitals", "opendata", "", "", "3195", "K",
            "HTTP://127.0.0.1:8080", P::None, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All six fields are assigned, so an empty string in a row also replaces whatever default
        // Settings starts with.
        Settings settings;
        settings.source = c.source;
        settings.region = c.region;
        settings.station = c.station;
        settings.stationId = c.code;
        settings.openDataKey = c.key;
        settings.openDataUrl = c.url;
        const P got = CheckSourceSettings(settings);
        EXPECT_EQ(c.problem, got);
        // Takes the problem just computed, not the expected one, so a wrong answer above can fail
        // here too.
        EXPECT_EQ(c.blocks, BlocksSaving(got));
    }
}
