/*
 * Checks how a station's weather warnings come out as speech, as template placeholders and through
 * the shipped templates. The helpers build warnings and wrap them in a StationWarnings with a
 * chosen level. The tests then take them down two paths: straight into SpeakWarnings, or through
 * ParseOutputTemplate and RenderOutput, which needs a successfully parsed template. Expected texts
 * are compared whole wherever wording matters, so a change of wording in a covered language shows
 * up here.
 */
#include "weather/export/WarningFields.h"

#include "weather/export/OutputRenderer.h"
#include "weather/export/ShippedOutputTemplates.h"
#include "weather/export/spoken/SpokenWarnings.h"
#include "weather/source/AgencyTime.h"

#include <gtest/gtest.h>

#ifdef CALYRA_JSON_CHECK
#include <nlohmann/json.hpp>
#endif

#include <cctype>

namespace {

// The fixture's orange warning: Monday 31 August 2026, 13:00 to 20:59:59
// in Córdoba (CEST).
Warning Orange()
{
    // The parsed times are dereferenced at once, so both literals must stay readable to
    // ParseOpenDataTime. The end lies one second before the hour on purpose for the expectations
    // below: speech rounds 20:59:59 to nine in the evening, while the written line shows 20:59.
    Warning warning;
    warning.level = WarningLevel::Orange;
    warning.name = "AFAZ611402ATTA3119";
    warning.phenomenonCode = "AT";
    warning.phenomenon = wxString::FromUTF8("Temperaturas máximas");
    warning.zone = "611402";
    warning.zoneName = wxString::FromUTF8("Campiña cordobesa");
    warning.onset = *ParseOpenDataTime("2026-08-31T13:00:00+02:00");
    warning.expires = *ParseOpenDataTime("2026-08-31T20:59:59+02:00");
    return warning;
}

// The level is passed in and not worked out from the list, so a case can pair an empty list with
// None (nothing in force) or with Unknown (could not be checked). The municipality is filled in to
// mark a station that does ask for warnings.
StationWarnings Counted(WarningLevel level, std::vector<Warning> counted)
{
    StationWarnings warnings;
    warnings.municipality = "14021";
    warnings.level = level;
    warnings.counted = std::move(counted);
    return warnings;
}

} // namespace

TEST(WarningWords, SpokenInFiveLanguages)
{
    // Only the zone, name, phenomenon code and level change; the instants stay those of Orange().
    // 13:00 CEST is 11:00 UTC, which is 12:00 in the Canary Islands, so the expected sentence says
    // "doce horas" where the peninsula's says "trece horas".
    Warning canary = Orange();
    canary.zone = "653501"; // Las Palmas: an hour behind the peninsula
    canary.zoneName = "Gran Canaria";
    canary.phenomenonCode = "VI";
    canary.level = WarningLevel::Yellow;
    Warning unknownPhenomenon = Orange();
    // With a code that has no translation, the warning's own phenomenon text is spoken as it
    // stands, even inside an English sentence.
    unknownPhenomenon.phenomenonCode = "XX";
    unknownPhenomenon.phenomenon = wxString::FromUTF8("Rissagas");
    // The rows cover one warning in each language, two warnings in one text, the fallback for an
    // unknown code, and the two levels with an empty list. With two warnings each keeps its own
    // level word, yellow then orange as in the list, although the station's level is Orange. None
    // is silent; Unknown is said aloud, so that a failed check is not taken for calm weather.
    const struct {
        SpokenLanguage language;
        StationWarnings warnings;
        const char* said;
    } cases[] = {
        { SpokenLanguage::Spanish, Counted(WarningLevel::Orange, { Orange() }),
            "Aviso naranja por temperaturas máximas en Campiña cordobesa, desde el lunes a las "
            "trece horas hasta el lunes a las veintiuna horas." },
        { SpokenLanguage::English, Counted(WarningLevel::Orange, { Orange() }),
            "Orange warning for high temperatures in Campiña cordobesa, from one in the afternoon "
            "on Monday until nine in the evening on Monday." },
        { SpokenLanguage::Catalan, Counted(WarningLevel::Orange, { Orange() }),
            "Avís taronja per temperatures màximes a Campiña cordobesa, des de dilluns a les "
            "tretze hores fins a dilluns a les vint-i-una hores." },
        { SpokenLanguage::Galician, Counted(WarningLevel::Orange, { Orange() }),
            "Aviso laranxa por temperaturas máximas en Campiña cordobesa, dende o luns ás trece "
            "horas ata o luns ás vinte e unha horas." },
        { SpokenLanguage::Basque, Counted(WarningLevel::Orange, { Orange() }),
            "Abisu laranja: tenperatura maximoak, Campiña cordobesa. Hasiera: astelehena, "
            "hamahirurak. Amaiera: astelehena, hogeita batak." },
        { SpokenLanguage::Spanish, Counted(WarningLevel::Orange, { canary, Orange() }),
            "Aviso amarillo por vientos en Gran Canaria, desde el lunes a las doce horas hasta el "
            "lunes a las veinte horas. Aviso naranja por temperaturas máximas en Campiña "
            "cordobesa, desde el lunes a las trece horas hasta el lunes a las veintiuna horas." },
        { SpokenLanguage::English, Counted(WarningLevel::Orange, { unknownPhenomenon }),
            "Orange warning for Rissagas in Campiña cordobesa, from one in the afternoon on "
            "Monday until nine in the evening on Monday." },
        { SpokenLanguage::English, Counted(WarningLevel::Unknown, {}),
            "The warnings could not be checked." },
        { SpokenLanguage::Galician, Counted(WarningLevel::Unknown, {}),
            "Non se puideron comprobar os avisos." },
        { SpokenLanguage::Spanish, Counted(WarningLevel::None, {}), "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const std::string said = SpeakWarnings(c.warnings, c.language);
        EXPECT_EQ(c.said, said);
        // Speech has to spell its numbers out, so no digit may be left in it. The cast matters
        // because the UTF-8 bytes of accented letters can be negative as char, and std::isdigit is
        // undefined for such values.
        for (const char ch : said)
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(ch))) << said;
    }
}

TEST(WarningWords, PlaceholdersOfEveryStation)
{
    // Without name, phenomenon, zone name or times, the written line must shrink to what is known:
    // the level and the bare zone code, "Yellow warning: (611403)", with no empty commas or dates.
    Warning unread;
    unread.level = WarningLevel::Yellow;
    unread.zone = "611403";
    // The three stations filled in here cover a list of warnings, a quiet day and a failed check;
    // the fourth keeps its default values.
    OutputStations stations;
    stations[1].warnings = Counted(WarningLevel::Orange, { Orange(), unread });
    stations[2].warnings = Counted(WarningLevel::None, {});
    stations[3].warnings = Counted(WarningLevel::Unknown, {});
    // Station 4 asks for none: no municipality.
    const OutputTemplateParse parse = ParseOutputTemplate(
        "{warningLevel}\n{warnings}\n#{warningLevel@2}|{warnings@2}|{spokenWarnings@2}"
        "#{warningLevel@3}|{warnings@3}#{warningLevel@4}|{warnings@4}|{spokenWarnings@4}",
        "out.txt", { 1, 2, 3, 4 });
    ASSERT_TRUE(parse.parsed) << OutputTemplateErrorText(parse.error);
    // Placeholders without a number give station 1, whose two warnings stand on lines of their
    // own. Station 2 shows the word "none" but empty texts. Station 3 shows "unknown" and a
    // sentence in the chosen language. For station 4 even the level is empty, which keeps "not
    // asked for" apart from "none". The level words stay English in the Spanish output too, as
    // they are values for programs to read.
    const struct {
        SpokenLanguage language;
        const char* text;
    } cases[] = {
        { SpokenLanguage::English,
            "orange\nOrange warning: high temperatures, Campiña cordobesa (611402), from 31/08 "
            "13:00 to 31/08 20:59\nYellow warning: (611403)\n#none||"
            "#unknown|The warnings could not be checked.#||" },
        { SpokenLanguage::Spanish,
            "orange\nAviso naranja: temperaturas máximas, Campiña cordobesa (611402), de 31/08 "
            "13:00 a 31/08 20:59\nAviso amarillo: (611403)\n#none||"
            "#unknown|No se han podido comprobar los avisos.#||" },
    };
    for (const auto& c : cases) {
        OutputOptions options;
        options.language = c.language;
        // The line end is fixed because it also separates the warnings inside {warnings}; the
        // expected texts join them with a bare LF.
        options.lineEnd = OutputLineEnd::Lf;
        EXPECT_EQ(c.text, RenderOutput(*parse.parsed, stations, options).bytes);
    }
}

TEST(WarningWords, ShippedTemplatesCarryTheWarnings)
{
    OutputStations stations;
    stations[1].warnings = Counted(WarningLevel::Orange, { Orange() });
    OutputOptions options;
    options.language = SpokenLanguage::English;
    // One variable serves both lookups. FindShippedOutputTemplate fills it again for the JSON
    // template, so the XML text has to be parsed and rendered before that.
    ShippedOutputTemplate shipped;
    ASSERT_TRUE(FindShippedOutputTemplate("xml", shipped));
    const OutputTemplateParse xml = ParseOutputTemplate(shipped.text, shipped.fileName, { 1 });
    ASSERT_TRUE(xml.parsed);
    const std::string written = RenderOutput(*xml.parsed, stations, options).bytes;
    // Searching for the opening tag together with the start of its value proves that the value
    // landed in the right element, not merely somewhere in the document.
    EXPECT_NE(std::string::npos, written.find("<warningLevel>orange</warningLevel>"));
    EXPECT_NE(
        std::string::npos, written.find("<spokenWarnings>Orange warning for high temperatures"));
#ifdef CALYRA_JSON_CHECK
    // This half is built only when the JSON library is available. Its parser throws on malformed
    // text, which fails the test, so the rendered template is shown to be valid JSON as well.
    ASSERT_TRUE(FindShippedOutputTemplate("json", shipped));
    const OutputTemplateParse json = ParseOutputTemplate(shipped.text, shipped.fileName, { 1 });
    ASSERT_TRUE(json.parsed);
    const nlohmann::json document
        = nlohmann::json::parse(RenderOutput(*json.parsed, stations, options).bytes);
    EXPECT_EQ("orange", document.at("warningLevel").get<std::string>());
    // The expected values come from the same functions that format warnings, so this checks the
    // carrying and escaping, not the wording. With a single warning the field equals WarningLine
    // exactly, without a trailing line end.
    EXPECT_EQ(WarningLine(Orange(), SpokenLanguage::English).utf8_string(),
        document.at("warnings").get<std::string>());
    EXPECT_EQ(SpeakWarnings(stations[1].warnings, SpokenLanguage::English),
        document.at("spokenWarnings").get<std::string>());
#endif
}
