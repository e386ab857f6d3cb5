#include "weather/source/AgencyTime.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace {

const char* const kPeninsula = "mad";
const char* const kCanary = "coo";

// A UTC time written as OpenData writes it, already checked against fixed
// second counts below.
std::time_t Utc(const char* text)
{
    const auto time = ParseOpenDataTime(text);
    EXPECT_TRUE(time.has_value()) << text;
    return time.value_or(0);
}

} // namespace

TEST(AgencyTime, OpenDataTimes)
{
    struct Case {
        const char* text;
        std::optional<std::time_t> expected;
    };
    const Case cases[] = {
        { "2026-12-15T10:00:00", 1797328800 },
        { "2026-12-15T10:00:00+0000", 1797328800 },
        { "2026-12-15T10:00:00Z", 1797328800 },
        { "2026-12-15T10:00:00+00:00", 1797328800 },
        { " 2026-12-15T10:00 ", 1797328800 },
        { "2026-12-15T11:00:00+0100", 1797328800 },
        { "2026-12-15T09:30:00-0030", 1797328800 },
        { "1970-01-01T00:00:00", 0 },
        { "1969-12-31T22:00:00", -7200 },
        { "2024-02-29T11:00:00", 1709204400 },
        { "2026-03-29T01:00:00+0000", 1774746000 },
        { "", std::nullopt },
        { "2026-12-15", std::nullopt },
        { "2026-12-15 10:00:00", std::nullopt },
        { "2026-02-29T10:00:00", std::nullopt },
        { "2026-12-15T24:00:00", std::nullopt },
        { "2026-12-15T10:60:00", std::nullopt },
        { "2026-12-15T10:00:00+00", std::nullopt },
        { "2026-12-15T10:00:00 UTC", std::nullopt },
        { "26-12-15T10:00:00", std::nullopt },
        { "2026-1a-15T10:00:00", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, ParseOpenDataTime(c.text));
    }
}

// Official times, across both changes of 2026 (29 March, 25 October) and of
// 2024 (31 March, 27 October), on the peninsula and in the Canaries.
TEST(AgencyTime, OfficialTimeToUtc)
{
    struct Case {
        const char* text;
        const char* region;
        const char* utc; // nullptr: not a time
    };
    const Case cases[] = {
        { "28/03/2026 12:00", kPeninsula, "2026-03-28T11:00:00" },
        { "29/03/2026 01:59", kPeninsula, "2026-03-29T00:59:00" },
        // 02:00 to 02:59 never show: read in winter time, as the clock ran before.
        { "29/03/2026 02:00", kPeninsula, "2026-03-29T01:00:00" },
        { "29/03/2026 02:30", kPeninsula, "2026-03-29T01:30:00" },
        { "29/03/2026 03:00", kPeninsula, "2026-03-29T01:00:00" },
        { "29/03/2026 12:00", kPeninsula, "2026-03-29T10:00:00" },
        { "25/10/2026 01:59", kPeninsula, "2026-10-24T23:59:00" },
        // 02:00 to 02:59 show twice: the first pass, still in summer time.
        { "25/10/2026 02:00", kPeninsula, "2026-10-25T00:00:00" },
        { "25/10/2026 02:59", kPeninsula, "2026-10-25T00:59:00" },
        { "25/10/2026 03:00", kPeninsula, "2026-10-25T02:00:00" },
        { "15/12/2026 11:00", kPeninsula, "2026-12-15T10:00:00" },
        { "29/03/2026 00:59", kCanary, "2026-03-29T00:59:00" },
        { "29/03/2026 01:30", kCanary, "2026-03-29T01:30:00" },
        { "29/03/2026 02:00", kCanary, "2026-03-29T01:00:00" },
        { "25/10/2026 00:59", kCanary, "2026-10-24T23:59:00" },
        { "25/10/2026 01:30", kCanary, "2026-10-25T00:30:00" },
        { "25/10/2026 02:00", kCanary, "2026-10-25T02:00:00" },
        { "15/12/2026 10:00", kCanary, "2026-12-15T10:00:00" },
        { "15/07/2026 10:00", "COO", "2026-07-15T09:00:00" },
        { "30/03/2024 02:30", kPeninsula, "2024-03-30T01:30:00" },
        { "31/03/2024 02:30", kPeninsula, "2024-03-31T01:30:00" },
        { "31/03/2024 03:00", kPeninsula, "2024-03-31T01:00:00" },
        { "27/10/2024 02:30", kPeninsula, "2024-10-27T00:30:00" },
        { "27/10/2024 03:30", kPeninsula, "2024-10-27T02:30:00" },
        { "27/10/2024 01:30", kCanary, "2024-10-27T00:30:00" },
        { "29/02/2024 12:00", kPeninsula, "2024-02-29T11:00:00" },
        { "01/01/2025 00:30", kPeninsula, "2024-12-31T23:30:00" },
        // The region file's forms.
        { "25/05/2024 14:00 hora oficial", kPeninsula, "2024-05-25T12:00:00" },
        { "  25/05/2024 14:20  ", kPeninsula, "2024-05-25T12:20:00" },
        { "25/05/2024 14:00:30", kPeninsula, "2024-05-25T12:00:30" },
        { "5/5/2024 9:05", kPeninsula, "2024-05-05T07:05:00" },
        { "martes, 15 diciembre 2026 a las 11:00", kPeninsula, "2026-12-15T10:00:00" },
        { "15 de diciembre de 2026 a las 11:00 hora oficial", kCanary, "2026-12-15T11:00:00" },
        { "s\u00E1bado, 25 mayo 2024 a las 14:00", kPeninsula, "2024-05-25T12:00:00" },
        { "Domingo, 25 Octubre 2026 a las 02:30", kPeninsula, "2026-10-25T00:30:00" },
        // Not official times.
        { "", kPeninsula, nullptr },
        { "25/05/2024", kPeninsula, nullptr },
        { "29/02/2026 12:00", kPeninsula, nullptr },
        { "32/01/2026 10:00", kPeninsula, nullptr },
        { "25/13/2026 10:00", kPeninsula, nullptr },
        { "25/05/2024 24:00", kPeninsula, nullptr },
        { "25/05/2024 14:60", kPeninsula, nullptr },
        { "25/05/24 14:00", kPeninsula, nullptr },
        { "25-05-2024 14:00", kPeninsula, nullptr },
        { "25/05/2024 14:00 UTC", kPeninsula, nullptr },
        { "25/05/2024 14:00 hora", kPeninsula, nullptr },
        { "15 diciembre 2026 11:00", kPeninsula, nullptr },
        { "martes, 15 decembre 2026 a las 11:00", kPeninsula, nullptr },
        { "15 diciembre 2026 a las 11:00 ayer", kPeninsula, nullptr },
        { "25/05/1899 14:00", kPeninsula, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::FromUTF8(c.text) + " in " + c.region);
        const auto time = ParseOfficialTime(wxString::FromUTF8(c.text), c.region);
        if (c.utc)
            EXPECT_EQ(Utc(c.utc), time.value_or(-1));
        else
            EXPECT_FALSE(time.has_value());
    }
}

TEST(AgencyTime, UtcToOfficialClock)
{
    struct Case {
        const char* utc;
        const char* region;
        const char* shown;
        int offsetMinutes;
        int weekday;
    };
    const Case cases[] = {
        { "2026-03-29T00:59:59", kPeninsula, "29/03/2026 01:59", 60, 0 },
        { "2026-03-29T01:00:00", kPeninsula, "29/03/2026 03:00", 120, 0 },
        { "2026-03-29T00:59:59", kCanary, "29/03/2026 00:59", 0, 0 },
        { "2026-03-29T01:00:00", kCanary, "29/03/2026 02:00", 60, 0 },
        { "2026-10-25T00:30:00", kPeninsula, "25/10/2026 02:30", 120, 0 },
        { "2026-10-25T00:59:59", kPeninsula, "25/10/2026 02:59", 120, 0 },
        { "2026-10-25T01:00:00", kPeninsula, "25/10/2026 02:00", 60, 0 },
        { "2026-10-25T01:30:00", kPeninsula, "25/10/2026 02:30", 60, 0 },
        { "2026-10-25T00:30:00", kCanary, "25/10/2026 01:30", 60, 0 },
        { "2026-10-25T01:30:00", kCanary, "25/10/2026 01:30", 0, 0 },
        { "2026-12-15T10:00:00", kPeninsula, "15/12/2026 11:00", 60, 2 },
        { "2026-12-15T10:00:00", kCanary, "15/12/2026 10:00", 0, 2 },
        { "2024-03-31T00:30:00", kPeninsula, "31/03/2024 01:30", 60, 0 },
        { "2024-03-31T01:30:00", kPeninsula, "31/03/2024 03:30", 120, 0 },
        { "2024-10-27T01:30:00", kCanary, "27/10/2024 01:30", 0, 0 },
        { "2024-12-31T23:30:00", kPeninsula, "01/01/2025 00:30", 60, 3 },
        { "2024-02-28T23:00:00", kPeninsula, "29/02/2024 00:00", 60, 4 },
        { "1969-12-31T22:00:00", kPeninsula, "31/12/1969 23:00", 60, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.utc) + " in " + c.region);
        const OfficialTime shown = UtcToOfficial(Utc(c.utc), c.region);
        EXPECT_EQ(c.shown, FormatOfficialHour(shown));
        EXPECT_EQ(c.offsetMinutes, shown.utcOffsetMinutes);
        EXPECT_EQ(c.offsetMinutes == (IsCanaryRegion(c.region) ? 60 : 120), shown.summerTime);
        EXPECT_EQ(c.weekday, shown.weekday);
    }
}

// Every quarter of an hour around the changes goes to the clock and back to
// the same moment, save the second pass of the hour shown twice, which is
// read as its first.
TEST(AgencyTime, ClockAndBackAroundTheChanges)
{
    for (const char* region : { kPeninsula, kCanary }) {
        for (const char* start : { "2026-03-28T12:00:00", "2026-10-24T12:00:00",
                 "2027-03-27T12:00:00", "2027-10-30T12:00:00" }) {
            const std::time_t first = Utc(start);
            for (std::time_t t = first; t < first + 24 * 3600; t += 900) {
                SCOPED_TRACE(std::string(region) + " " + std::to_string(t));
                const OfficialTime shown = UtcToOfficial(t, region);
                const auto back = OfficialFieldsToUtc(shown.year, shown.month, shown.day,
                    shown.hour, shown.minute, shown.second, region);
                ASSERT_TRUE(back.has_value());
                if (*back != t) {
                    EXPECT_EQ(t - 3600, *back);
                    EXPECT_FALSE(shown.summerTime);
                    EXPECT_EQ(10, shown.month);
                }
            }
        }
    }
}

TEST(AgencyTime, Formats)
{
    struct Case {
        const char* utc;
        const char* region;
        const char* hour;
        const char* longDate; // UTF-8
    };
    const Case cases[] = {
        { "2026-12-15T10:00:00", kPeninsula, "15/12/2026 11:00",
            "martes, 15 diciembre 2026 a las 11:00" },
        { "2026-12-16T10:00:00", kCanary, "16/12/2026 10:00",
            "miércoles, 16 diciembre 2026 a las 10:00" },
        { "2026-08-01T07:05:00", kPeninsula, "01/08/2026 09:05",
            "sábado, 1 agosto 2026 a las 09:05" },
        { "2027-01-03T00:00:00", kCanary, "03/01/2027 00:00", "domingo, 3 enero 2027 a las 00:00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc);
        const OfficialTime shown = UtcToOfficial(Utc(c.utc), c.region);
        EXPECT_EQ(c.hour, FormatOfficialHour(shown));
        EXPECT_EQ(wxString::FromUTF8(c.longDate), FormatOfficialLongDate(shown));
        // Each form reads back as the same moment.
        EXPECT_EQ(Utc(c.utc), ParseOfficialTime(FormatOfficialHour(shown), c.region));
        EXPECT_EQ(Utc(c.utc), ParseOfficialTime(FormatOfficialLongDate(shown), c.region));
    }
}
