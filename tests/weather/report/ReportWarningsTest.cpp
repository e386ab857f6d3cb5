#include "weather/report/ReportWarnings.h"

#include "weather/report/ReportTemplate.h"
#include "weather/source/AgencyTime.h"

#include <gtest/gtest.h>

namespace {

StationWarnings Asked(WarningLevel level, std::vector<Warning> counted)
{
    StationWarnings warnings;
    warnings.municipality = "14021";
    warnings.level = level;
    warnings.counted = std::move(counted);
    return warnings;
}

Warning Of(WarningLevel level, const char* zoneName)
{
    Warning warning;
    warning.level = level;
    warning.phenomenonCode = "VI";
    warning.zone = "611402";
    warning.zoneName = wxString::FromUTF8(zoneName);
    warning.onset = *ParseOpenDataTime("2026-08-31T13:00:00+02:00");
    warning.expires = *ParseOpenDataTime("2026-08-31T20:59:59+02:00");
    return warning;
}

} // namespace

TEST(ReportWarnings, EachWarningBesideItsColour)
{
    const wxString page = "<p>[CITY]</p>[WARNINGS]";
    Observation obs;
    obs.location = "[WARNINGS]"; // a value is never filled again
    const struct {
        const char* what;
        StationWarnings warnings;
        std::vector<const char*> shown;
        std::vector<const char*> notShown;
    } cases[] = {
        { "orange and yellow",
            Asked(WarningLevel::Orange,
                { Of(WarningLevel::Yellow, "Sierra"), Of(WarningLevel::Orange, "Campiña <b>") }),
            { "bgcolor=\"#F2C200\"", "bgcolor=\"#F28C00\"",
                "Orange warning: wind, Campiña &lt;b&gt; (611402), from 31/08 13:00 to 31/08 "
                "20:59" },
            { "#8A8A8A" } },
        { "red", Asked(WarningLevel::Red, { Of(WarningLevel::Red, "Litoral") }),
            { "bgcolor=\"#D62718\"", "Red warning: wind, Litoral" }, {} },
        { "unknown", Asked(WarningLevel::Unknown, {}),
            { "bgcolor=\"#8A8A8A\"", "The warnings could not be checked." }, {} },
        { "none", Asked(WarningLevel::None, {}), {}, { "<table" } },
        { "not asked", StationWarnings(), {}, { "<table", "could not" } },
    };
    for (const auto& c : cases) {
        const wxString filled = FillReportTemplate(page, obs, {}, "en_GB", c.warnings);
        EXPECT_TRUE(filled.StartsWith("<p>[WARNINGS]</p>")) << c.what;
        for (const char* text : c.shown)
            EXPECT_NE(wxNOT_FOUND, filled.Find(wxString::FromUTF8(text))) << c.what << ": " << text;
        for (const char* text : c.notShown)
            EXPECT_EQ(wxNOT_FOUND, filled.Find(text)) << c.what << ": " << text;
    }
}
