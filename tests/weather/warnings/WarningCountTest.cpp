/*
 * Checks how a list of feed warnings becomes a station's level, its counted warnings and the zones
 * seen. CapCase values go through CapXml and ReadCapMessage, so the counting runs on parsed
 * messages rather than on structs filled by hand. CountWarnings then takes the list, the province
 * "14", a zone (empty for the whole province) and a fixed time, and fills a StationWarnings.
 * Warnings without a message exercise the fallback on the feed title's level and on the zone in
 * the name.
 */
#include "weather/warnings/WarningCount.h"

#include "weather/source/AgencyTime.h"

#include "WarningFixture.h"

#include <gtest/gtest.h>

namespace {

// 31 August 2026, 10:00 in Córdoba: before the fixtures' warnings start.
std::time_t Morning()
{
    return *ParseOpenDataTime("2026-08-31T10:00:00+02:00");
}

// The name keeps its default even when the case sets another zone. With zone 611403 the name still
// says 611402, so the cases that choose 611403 pass because the message's zone is compared, not
// the name's.
FeedWarning Read(const CapCase& cap, const char* name = "AFAZ611402VIVA3119")
{
    FeedWarning warning;
    warning.name = name;
    // Skips the four letters and takes six digits: "AFAZ611402VIVA3119" gives "611402".
    warning.nameZone = wxString(name).Mid(4, 6);
    const CapRead read = ReadCapMessage(CapXml(cap));
    // Without a message the case would go on as an unread warning, so the reader's problem is
    // reported here.
    EXPECT_TRUE(read.message) << read.problem;
    warning.message = read.message;
    return warning;
}

// The message stays unset, which makes the count rely on titleLevel and nameZone.
FeedWarning Unread(WarningLevel titleLevel, const char* name = "AFAZ611402VIVA3119")
{
    FeedWarning warning;
    warning.name = name;
    warning.nameZone = wxString(name).Mid(4, 6);
    warning.titleLevel = titleLevel;
    return warning;
}

// Severity and level word are separate fields of the message; a case sets both so that they agree,
// such as Severe with naranja.
CapCase With(const char* severity, const char* level)
{
    CapCase cap;
    cap.severity = severity;
    cap.level = level;
    return cap;
}

} // namespace

TEST(WarningCount, WhichWarningsCountAndTheLevel)
{
    CapCase expired = With("Severe", "naranja");
    // One second before Morning(), so just over.
    expired.expires = "2026-08-31T09:59:59+02:00";
    CapCase withdrawn = With("Severe", "naranja");
    // An expiry equal to the effective time, 30 August 09:00, stands for a withdrawn warning.
    withdrawn.expires = withdrawn.effective;
    CapCase test = With("Extreme", "rojo");
    test.status = "Test";
    CapCase exercise = With("Extreme", "rojo");
    exercise.status = "Exercise";
    CapCase inForce = With("Moderate", "amarillo");
    // Two hours before Morning(). The other cases keep the default onset of 13:00, so both
    // warnings under way and warnings still to come are seen to count.
    inForce.onset = "2026-08-31T08:00:00+02:00";
    CapCase otherZone = With("Severe", "naranja");
    otherZone.zone = "611403";
    otherZone.zoneName = "Sierra y Pedroches";
    CapCase coastal = With("Severe", "naranja");
    // The same digits with a C make a separate zone: once the message is read, choosing "611402"
    // leaves this one out and choosing "611402C" leaves the inland one out.
    coastal.zone = "611402C";
    CapCase otherProvince = With("Extreme", "rojo");
    // Has 29 where 611402 has 14, so it falls outside the province passed below.
    otherProvince.zone = "612901";

    // Unknown outranks even Red: a red warning beside an unread one of unknown level gives Unknown
    // with two counted. An unread warning has just the six digits of its name, so the setting
    // "611402C" still matches its "611402".
    const struct {
        const char* name;
        std::vector<FeedWarning> warnings;
        const char* zone;
        WarningLevel level;
        std::size_t counted;
    } cases[] = {
        { "no warnings", {}, "", WarningLevel::None, 0 },
        { "yellow", { Read(With("Moderate", "amarillo")) }, "", WarningLevel::Yellow, 1 },
        { "orange", { Read(With("Severe", "naranja")) }, "", WarningLevel::Orange, 1 },
        { "red", { Read(With("Extreme", "rojo")) }, "", WarningLevel::Red, 1 },
        { "the highest counts",
            { Read(With("Moderate", "amarillo")), Read(With("Extreme", "rojo")),
                Read(With("Severe", "naranja")) },
            "", WarningLevel::Red, 3 },
        { "Minor is no warning", { Read(With("Minor", "verde")) }, "", WarningLevel::None, 0 },
        { "in force now", { Read(inForce) }, "", WarningLevel::Yellow, 1 },
        { "expired", { Read(expired) }, "", WarningLevel::None, 0 },
        { "withdrawn", { Read(withdrawn) }, "", WarningLevel::None, 0 },
        { "Test message", { Read(test) }, "", WarningLevel::None, 0 },
        { "Exercise message", { Read(exercise) }, "", WarningLevel::None, 0 },
        { "another province's zone", { Read(otherProvince) }, "", WarningLevel::None, 0 },
        { "two zones, the province", { Read(With("Moderate", "amarillo")), Read(otherZone) }, "",
            WarningLevel::Orange, 2 },
        { "two zones, one chosen", { Read(With("Moderate", "amarillo")), Read(otherZone) },
            "611402", WarningLevel::Yellow, 1 },
        { "two zones, the other chosen", { Read(With("Moderate", "amarillo")), Read(otherZone) },
            "611403", WarningLevel::Orange, 1 },
        { "coastal zone chosen", { Read(With("Moderate", "amarillo")), Read(coastal) }, "611402C",
            WarningLevel::Orange, 1 },
        { "inland zone chosen, coastal left out",
            { Read(With("Moderate", "amarillo")), Read(coastal) }, "611402", WarningLevel::Yellow,
            1 },
        { "CAP unread, level from the title", { Unread(WarningLevel::Orange) }, "",
            WarningLevel::Orange, 1 },
        { "CAP unread, level not known",
            { Read(With("Extreme", "rojo")), Unread(WarningLevel::Unknown) }, "",
            WarningLevel::Unknown, 2 },
        { "CAP unread, green title", { Unread(WarningLevel::None) }, "", WarningLevel::None, 0 },
        { "CAP unread, another zone", { Unread(WarningLevel::Unknown, "AFAZ611403VIVA3119") },
            "611402", WarningLevel::None, 0 },
        { "CAP unread, coastal setting counts its zone",
            { Unread(WarningLevel::Unknown, "AFAZ611402COVA3119") }, "611402C",
            WarningLevel::Unknown, 1 },
    };
    for (const auto& c : cases) {
        StationWarnings station;
        CountWarnings(c.warnings, "14", c.zone, Morning(), station);
        EXPECT_EQ(c.level, station.level) << c.name;
        EXPECT_EQ(c.counted, station.counted.size()) << c.name;
    }
}

TEST(WarningCount, CountedInOrderOfOnsetWithTheZonesSeen)
{
    CapCase later = With("Severe", "naranja");
    later.onset = "2026-09-01T10:00:00+02:00";
    later.expires = "2026-09-01T20:00:00+02:00";
    later.zone = "611403";
    later.zoneName = "Sierra y Pedroches";
    CapCase minor = With("Minor", "verde");
    minor.zone = "611401";
    minor.zoneName = "Sierra cordobesa";
    StationWarnings station;
    // Given out of order on purpose: the onset of 1 September comes before that of 31 August, and
    // the zones run 611403, 611402, 611401. Both results must come back sorted.
    CountWarnings({ Read(later), Read(With("Moderate", "amarillo")), Read(minor) }, "14", "",
        Morning(), station);
    ASSERT_EQ(2u, station.counted.size());
    EXPECT_EQ(WarningLevel::Yellow, station.counted[0].level);
    EXPECT_EQ(WarningLevel::Orange, station.counted[1].level);
    EXPECT_EQ("611403", station.counted[1].zone);
    // The part of "VI;Vientos" before the semicolon.
    EXPECT_EQ("VI", station.counted[1].phenomenonCode);
    // Every zone a message names, a Minor one's too: the user picks from them.
    ASSERT_EQ(3u, station.zonesSeen.size());
    EXPECT_EQ("611401 Sierra cordobesa", station.zonesSeen[0]);
    EXPECT_EQ(wxString::FromUTF8("611402 Campiña cordobesa"), station.zonesSeen[1]);
}
