/*
 * Fills small page templates from a fixed forecast and compares the whole resulting text. A
 * section between [FORECAST] and [/FORECAST] stays when the forecast has a day for today and goes
 * entirely when it has none; single missing values inside it become N/A. ShowReportSection, the
 * step that keeps or drops a section, is then tried alone on markers that lack their partner.
 */
#include "weather/report/ReportTemplate.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const wxString Ordinal = wxString::FromUTF8("\xC2\xBA");

StationForecast Sample()
{
    StationForecast forecast;
    forecast.municipality = "28079";
    forecast.place = "Madrid";
    // Shown as 14/03/2026 08:00: day first, seconds dropped.
    forecast.issued = "2026-03-14T08:00:00";
    ForecastDay today;
    today.date = "2026-03-14";
    today.maxTemperature = 17;
    today.minTemperature = -2;
    today.rainChance = 40;
    today.skyCode = "15";
    today.skyDescription = "Muy nuboso";
    forecast.today = today;
    // Its minTemperature stays unset on purpose, which gives the "16º/N/A" of the expected pages.
    ForecastDay tomorrow;
    tomorrow.date = "2026-03-15";
    tomorrow.maxTemperature = 16;
    tomorrow.rainChance = 100;
    tomorrow.skyCode = "25";
    tomorrow.skyDescription = "Muy nuboso con lluvia";
    forecast.tomorrow = tomorrow;
    return forecast;
}

} // namespace

TEST(ReportForecast, SectionShowsTheForecastOrGoesWhole)
{
    const auto none = [](StationForecast&) {};
    const wxString page = "<p>[CITY]</p>[FORECAST]<p>[FORECASTPLACE] [FORECASTISSUED]: "
                          "[TODAYSKY] [TODAYMAX]/[TODAYMIN] [TODAYRAIN]; "
                          "[TOMORROWSKY] [TOMORROWMAX]/[TOMORROWMIN] [TOMORROWRAIN]</p>[/FORECAST]"
                          "<p>end</p>";
    const struct {
        const char* what;
        std::function<void(StationForecast&)> change;
        wxString expected;
    } cases[] = {
        { "both days", none,
            "<p>Madrid</p><p>Madrid 14/03/2026 08:00: Muy nuboso 17" + Ordinal + "/-2" + Ordinal
                + " 40%; Muy nuboso con lluvia 16" + Ordinal + "/N/A 100%</p><p>end</p>" },
        { "no forecast asked for", [](StationForecast& f) { f = StationForecast(); },
            "<p>Madrid</p><p>end</p>" },
        // Stale or unreadable: no day of today, the section goes.
        { "no today", [](StationForecast& f) { f.today.reset(); }, "<p>Madrid</p><p>end</p>" },
        { "no tomorrow, periods left empty",
            [](StationForecast& f) {
                // Today alone keeps the section: tomorrow's four fields turn into N/A instead of
                // taking it away.
                f.tomorrow.reset();
                f.today->rainChance.reset();
                f.today->skyDescription.clear();
                // A time that cannot be read is shown as it came, not as N/A.
                f.issued = "odd";
            },
            "<p>Madrid</p><p>Madrid odd: N/A 17" + Ordinal + "/-2" + Ordinal
                + " N/A; N/A N/A/N/A N/A</p><p>end</p>" },
        { "values escaped, never read as markers",
            [](StationForecast& f) {
                // The marker inside the place must not end the section early, and [TODAYMAX] as a
                // sky text must not become 17º. Both reach the page as plain text, with only the
                // HTML characters escaped.
                f.place = "<A&B> [/FORECAST]";
                f.today->skyDescription = "[TODAYMAX]";
            },
            "<p>Madrid</p><p>&lt;A&amp;B&gt; [/FORECAST] 14/03/2026 08:00: [TODAYMAX] 17" + Ordinal
                + "/-2" + Ordinal + " 40%; Muy nuboso con lluvia 16" + Ordinal
                + "/N/A 100%</p><p>end</p>" },
    };
    Observation obs;
    // [CITY] comes from the observation and [FORECASTPLACE] from the forecast, so the escaping
    // case changes one and leaves the other.
    obs.location = "Madrid";
    for (const auto& c : cases) {
        // A fresh copy for each case, since `change` edits it in place.
        StationForecast forecast = Sample();
        c.change(forecast);
        // In Spanish the sky is the agency's own text.
        EXPECT_EQ(c.expected, FillReportTemplate(page, obs, forecast, "es_ES")) << c.what;
    }
}

// In another language the sky is told from its code; a code the program
// does not know keeps the agency's text.
TEST(ReportForecast, SkyInTheInterfacesLanguage)
{
    const wxString page = "[FORECAST][TODAYSKY]; [TOMORROWSKY][/FORECAST]";
    StationForecast forecast = Sample();
    EXPECT_EQ("very cloudy; very cloudy with rain",
        FillReportTemplate(page, Observation(), forecast, "en_GB"));
    // Only today's code is unknown, so each day falls back by itself: tomorrow is still told in
    // English.
    forecast.today->skyCode = "99n";
    EXPECT_EQ("Muy nuboso; very cloudy with rain",
        FillReportTemplate(page, Observation(), forecast, "en_GB"));
}

TEST(ReportForecast, SectionMarkersWithoutTheirPair)
{
    // `shown` strips the markers and keeps the text; `hidden` drops the text between a pair as
    // well, so "a[X]b[/X]c[X]d[/X]e" gives "ace". A marker without its partner encloses nothing:
    // it is removed and the text around it stays, even when hidden.
    const struct {
        const char* what;
        const char* page;
        const char* shown;
        const char* hidden;
    } cases[] = {
        { "two sections", "a[X]b[/X]c[X]d[/X]e", "abcde", "ace" },
        { "no end", "a[X]b", "ab", "ab" },
        { "end alone", "a[/X]b", "ab", "ab" },
        { "other names untouched", "[Y]a[/Y][X]b[/X]", "[Y]a[/Y]b", "[Y]a[/Y]" },
        { "empty section", "a[X][/X]b", "ab", "ab" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, ShowReportSection(c.page, "X", true));
        EXPECT_EQ(c.hidden, ShowReportSection(c.page, "X", false));
    }
}
