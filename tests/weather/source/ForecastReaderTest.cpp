#include "weather/source/ForecastReader.h"

#include "weather/source/AgencyTime.h"

#include "ForecastFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string Fixture(const char* name)
{
    return ForecastFixture(name);
}

// A small file in the agency's layout around the given days.
std::string Small(const std::string& days,
    const char* declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n")
{
    return std::string(declaration)
        + "<root><elaborado>2026-12-17T08:00:00</elaborado><nombre>Arucas</nombre>"
          "<provincia>Las Palmas</provincia><prediccion>"
        + days + "</prediccion></root>\r\n";
}

struct DayCase {
    const char* name;
    std::string file;
    int day; // index into the days
    std::optional<int> max;
    std::optional<int> min;
    std::optional<int> rain;
    const char* skyCode;
    const char* sky;
};

} // namespace

TEST(ForecastReader, DayValuesOfTheAgencysFiles)
{
    const DayCase cases[] = {
        // The emptied 00-06 period (95 in the file before it emptied) is no
        // data: the highest of the rest is 30. Its sky is 00-24's.
        { "morning, emptied period", Fixture("morning-iso-8859-15.xml"), 0, 17, 8, 30, "15",
            "Muy nuboso" },
        { "browser's UTF-8 copy", Fixture("morning-utf8.xml"), 0, 17, 8, 30, "15", "Muy nuboso" },
        // Day 2: only the three long periods have a description; the low is
        // below zero.
        { "day 2", Fixture("morning-iso-8859-15.xml"), 1, 16, -2, 100, "26",
            "Cubierto con lluvia" },
        { "day 3, three periods", Fixture("morning-iso-8859-15.xml"), 2, 19, 7, 10, "12",
            "Poco nuboso" },
        { "day 5, no periods", Fixture("morning-iso-8859-15.xml"), 4, 21, 9, 5, "11", "Despejado" },
        // The passed periods are gone, 00-24 with them: 12-24 is the
        // longest left, the night's code kept as written.
        { "evening, dropped periods", Fixture("evening-iso-8859-15.xml"), 0, 17, 8, 30, "16n",
            "Cubierto" },
        // A tie between two 12-hour periods: the first in the file.
        { "tie",
            Small("<dia fecha=\"2026-12-17\">"
                  "<estado_cielo periodo=\"00-12\" descripcion=\"Nuboso\">14</estado_cielo>"
                  "<estado_cielo periodo=\"12-24\" descripcion=\"Despejado\">11n</estado_cielo>"
                  "<temperatura><maxima></maxima><minima>3</minima></temperatura></dia>"),
            0, std::nullopt, 3, std::nullopt, "14", "Nuboso" },
        // A longer period without a description gives way to a shorter one
        // with it; empty chances are no chance at all, not 0.
        { "longest with a description",
            Small("<dia fecha=\"2026-12-17\">"
                  "<prob_precipitacion periodo=\"00-24\"/>"
                  "<prob_precipitacion periodo=\"12-24\"></prob_precipitacion>"
                  "<estado_cielo periodo=\"00-24\" descripcion=\"\"/>"
                  "<estado_cielo periodo=\"18-24\" descripcion=\"Cubierto\">16n</estado_cielo>"
                  "<estado_cielo periodo=\"12-18\" descripcion=\"Nubes altas\">17</estado_cielo>"
                  "</dia>"),
            0, std::nullopt, std::nullopt, std::nullopt, "16n", "Cubierto" },
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ForecastRead read = ReadForecast(c.file);
        ASSERT_TRUE(read.forecast) << read.problem;
        ASSERT_GT(read.forecast->days.size(), static_cast<std::size_t>(c.day));
        const ForecastDay& day = read.forecast->days[c.day];
        EXPECT_EQ(c.max, day.maxTemperature);
        EXPECT_EQ(c.min, day.minTemperature);
        EXPECT_EQ(c.rain, day.rainChance);
        EXPECT_EQ(c.skyCode, day.skyCode);
        EXPECT_EQ(wxString::FromUTF8(c.sky), day.skyDescription);
    }
}

TEST(ForecastReader, HeadOfTheFileInBothEncodings)
{
    for (const char* name : { "morning-iso-8859-15.xml", "morning-utf8.xml" }) {
        SCOPED_TRACE(name);
        const ForecastRead read = ReadForecast(Fixture(name));
        ASSERT_TRUE(read.forecast) << read.problem;
        EXPECT_EQ(wxString::FromUTF8("Alcalá de Henares"), read.forecast->place);
        EXPECT_EQ("Madrid", read.forecast->province);
        EXPECT_EQ("2026-12-17T08:12:33", read.forecast->issued);
        ASSERT_EQ(7u, read.forecast->days.size());
        EXPECT_EQ("2026-12-17", read.forecast->days[0].date);
        EXPECT_EQ("2026-12-23", read.forecast->days[6].date);
    }
    // ISO-8859-15, not Latin-1: 0xA4 is the euro sign.
    const ForecastRead euro = ReadForecast(Small(
        "<dia fecha=\"2026-12-17\"><estado_cielo descripcion=\"\xA4\">11</estado_cielo></dia>"));
    ASSERT_TRUE(euro.forecast);
    EXPECT_EQ(wxString::FromUTF8("\xE2\x82\xAC"), euro.forecast->days[0].skyDescription);
}

TEST(ForecastReader, RefusesBadAndHostileFiles)
{
    const std::string whole = Fixture("morning-iso-8859-15.xml");
    ASSERT_FALSE(whole.empty());
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        { "empty", "", "not-xml" },
        { "cut", whole.substr(0, whole.size() / 2), "not-xml" },
        { "cut in a tag", whole.substr(0, whole.find("<prediccion>") + 5), "not-xml" },
        { "not XML", "<html><body>Servicio no disponible</body></html>", "not-forecast" },
        { "no days", Small(""), "not-forecast" },
        { "text", "\"Estaci\xF3n\",\"Fecha\"\r\n", "not-xml" },
        { "too large", whole + std::string(kMaxForecastBytes, ' '), "too-large" },
        { "entities",
            "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><root>&b;</root>",
            "doctype" },
        { "external DTD", "<!DOCTYPE root SYSTEM \"file:///etc/passwd\"><root/>", "doctype" },
        { "deep nesting", deep, "too-deep" },
        { "UTF-16", std::string("\xFF\xFE<\0r\0/\0>\0", 10), "not-xml" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ForecastRead read = ReadForecast(c.bytes);
        EXPECT_FALSE(read.forecast);
        EXPECT_EQ(c.problem, read.problem);
    }
}

TEST(ForecastReader, TodayAndTomorrowOnTheStationsOwnDate)
{
    const Forecast arucas = *ReadForecast(Fixture("arucas-iso-8859-15.xml")).forecast;
    // 16 December, 23:30 UTC: already the 17th on the peninsula (00:30),
    // still the 16th in the Canary Islands (23:30), where the file's first
    // day has not begun.
    const std::time_t beforeMidnight = *OfficialFieldsToUtc(2026, 12, 16, 23, 30, 0, "coo");
    const std::time_t afterMidnight = beforeMidnight + 3600;
    const struct {
        const char* municipality;
        std::time_t at;
        const char* today; // empty: stale
        const char* tomorrow;
    } cases[] = {
        { "35006", beforeMidnight, "", "" },
        { "38038", beforeMidnight, "", "" },
        { "28079", beforeMidnight, "2026-12-17", "2026-12-18" },
        { "35006", afterMidnight, "2026-12-17", "2026-12-18" },
        // The last day has no tomorrow; a week later nothing is today.
        { "35006", afterMidnight + 6 * 86400, "2026-12-23", "" },
        { "35006", afterMidnight + 7 * 86400, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%s at %lld", c.municipality, static_cast<long long>(c.at)));
        const ForecastPick pick = PickForecastDays(arucas, MunicipalityDate(c.municipality, c.at));
        EXPECT_EQ(c.today, pick.today ? pick.today->date : wxString());
        EXPECT_EQ(c.tomorrow, pick.tomorrow ? pick.tomorrow->date : wxString());
    }
}

TEST(ForecastReader, NextDateCrossesMonthsAndYears)
{
    EXPECT_EQ("2027-01-01", NextDate("2026-12-31"));
    EXPECT_EQ("2028-02-29", NextDate("2028-02-28"));
    EXPECT_EQ("2026-03-30", NextDate("2026-03-29")); // the night summer time starts
    EXPECT_EQ("", NextDate("17/12/2026"));
    EXPECT_EQ("", NextDate(""));
}
