#include "weather/words/WarningNoticeText.h"

#include "weather/source/AgencyTime.h"

#include <gtest/gtest.h>

// The desktop notice of an orange warning, as the window shows it in
// English and in Spanish: the level, the station, the zone and the times.
TEST(WarningNoticeText, LevelStationZoneAndTimes)
{
    Warning warning;
    warning.level = WarningLevel::Orange;
    warning.phenomenonCode = "VI";
    warning.zone = "722802";
    warning.zoneName = "Metropolitana y Henares";
    warning.onset = *ParseOpenDataTime("2026-08-31T12:00:00+02:00");
    warning.expires = *ParseOpenDataTime("2026-08-31T21:59:59+02:00");
    const struct {
        const char* locale;
        const char* title;
        const char* message;
    } cases[] = {
        { "en_GB", "Orange warning - Madrid, Retiro",
            "Orange warning: wind, Metropolitana y Henares (722802), from 31/08 12:00 to 31/08 "
            "21:59" },
        { "es_ES", "Aviso naranja - Madrid, Retiro",
            "Aviso naranja: vientos, Metropolitana y Henares (722802), de 31/08 12:00 a 31/08 "
            "21:59" },
    };
    for (const auto& c : cases) {
        const WarningNoticeText text = WarningNotice(warning, "Madrid, Retiro", c.locale);
        EXPECT_EQ(wxString::FromUTF8(c.title), text.title) << c.locale;
        EXPECT_EQ(wxString::FromUTF8(c.message), text.message) << c.locale;
    }
}
