/*
 * Pins the wording of a station's forecast, both as spoken sentences and as template placeholders.
 * The fixtures build one winter forecast, which goes either straight to SpeakForecast or, under a
 * station number, through ParseOutputTemplate and then RenderOutput. The expected texts are
 * written out in full, so a change of wording, sign or separator shows up as a failed comparison.
 * The tests share a suite because the catalogue folder has to be registered before sky
 * descriptions can be translated.
 */
#include "weather/export/ForecastFields.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "weather/export/OutputRenderer.h"
#include "weather/export/ShippedOutputTemplates.h"
#include "weather/export/spoken/SpokenForecast.h"

#include <gtest/gtest.h>

#ifdef CALYRA_JSON_CHECK
#include <nlohmann/json.hpp>
#endif

#include <cctype>

namespace {

// An empty optional means the value is unknown, which differs from zero: a low of 0 is spoken as
// "mínima de cero", a missing one is left out. The description is UTF-8 and is converted
// explicitly, so the result doesn't depend on the locale the tests run in.
ForecastDay Day(const char* date, std::optional<int> max, std::optional<int> min,
    std::optional<int> rain, const char* code, const char* description)
{
    ForecastDay day;
    day.date = date;
    day.maxTemperature = max;
    day.minTemperature = min;
    day.rainChance = rain;
    day.skyCode = code;
    day.skyDescription = wxString::FromUTF8(description);
    return day;
}

// Place, municipality and issue time are fixed, so cases differ only in their days. Either day may
// be absent.
StationForecast Aired(std::optional<ForecastDay> today, std::optional<ForecastDay> tomorrow)
{
    StationForecast forecast;
    forecast.municipality = "28005";
    forecast.place = wxString::FromUTF8("Alcalá de Henares");
    forecast.issued = "2026-12-17T08:12:33";
    forecast.today = std::move(today);
    forecast.tomorrow = std::move(tomorrow);
    return forecast;
}

// A typical winter pair: a cloudy day, then rain and a frost.
const StationForecast kWinter = Aired(Day("2026-12-17", 17, 8, 30, "15", "Muy nuboso"),
    Day("2026-12-18", 16, -2, 100, "26n", "Cubierto con lluvia"));

// The sky's words come from the program's catalogues.
class ForecastWords : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The forecast constant already exists by then
    // and holds the Spanish descriptions; translation happens later, when a language is passed in.
    // The lookup starts from the test executable's folder.
    static void SetUpTestSuite() { Localisation::AddCatalogFolder(AppPaths::ExecutableFolder()); }
};

} // namespace

// The winter pair shows the shared rules: the unit is said once, with the high, and the low of -2
// turns into words such as "two below zero". The later cases cover gaps. In the English one
// tomorrow has no values at all, so the whole sentence for tomorrow disappears instead of leaving
// a bare "Tomorrow".
TEST_F(ForecastWords, SpokenInFiveLanguages)
{
    const struct {
        SpokenLanguage language;
        StationForecast forecast;
        const char* said;
    } cases[] = {
        { SpokenLanguage::Spanish, kWinter,
            "Para hoy, máxima de diecisiete grados y mínima de ocho, probabilidad de lluvia del "
            "treinta por ciento, muy nuboso. Mañana, máxima de dieciséis grados y mínima de dos "
            "bajo cero, probabilidad de lluvia del cien por cien, cubierto con lluvia." },
        { SpokenLanguage::English, kWinter,
            "Today, a high of seventeen degrees and a low of eight, a thirty per cent chance of "
            "rain, very cloudy. Tomorrow, a high of sixteen degrees and a low of two below zero, "
            "a hundred per cent chance of rain, overcast with rain." },
        { SpokenLanguage::Catalan, kWinter,
            "Per a avui, màxima de disset graus i mínima de vuit, probabilitat de pluja del trenta "
            "per cent, molt ennuvolat. Demà, màxima de setze graus i mínima de dos sota zero, "
            "probabilitat de pluja del cent per cent, cobert amb pluja." },
        { SpokenLanguage::Galician, kWinter,
            "Para hoxe, máxima de dezasete graos e mínima de oito, probabilidade de chuvia do "
            "trinta por cento, moi nubrado. Mañá, máxima de dezaseis graos e mínima de dous baixo "
            "cero, probabilidade de chuvia do cen por cento, cuberto con chuvia." },
        { SpokenLanguage::Basque, kWinter,
            "Gaur, gehienez hamazazpi gradu eta gutxienez zortzi, euri-probabilitatea ehuneko "
            "hogeita hamar, oso hodeitsu. Bihar, gehienez hamasei gradu eta gutxienez zero azpitik "
            "bi, euri-probabilitatea ehuneko ehun, estalia eta euria." },
        // Values left out: a low alone carries the unit; Catalan elides
        // before a vowel; an unknown code keeps the agency's Spanish.
        { SpokenLanguage::Catalan,
            Aired(Day("2026-12-17", std::nullopt, 1, 11, "81", "Niebla"), std::nullopt),
            "Per a avui, mínima d'un grau, probabilitat de pluja de l'onze per cent, niebla." },
        { SpokenLanguage::English,
            Aired(Day("2026-12-17", -3, std::nullopt, 8, "", ""),
                Day("2026-12-18", std::nullopt, std::nullopt, std::nullopt, "", "")),
            "Today, a high of three degrees below zero, an eight per cent chance of rain." },
        { SpokenLanguage::Spanish,
            Aired(Day("2026-12-17", 1, 0, 1, "11", "Despejado"), std::nullopt),
            "Para hoy, máxima de un grado y mínima de cero, probabilidad de lluvia del uno por "
            "ciento, despejado." },
        // No day for today: nothing at all.
        { SpokenLanguage::Spanish, Aired(std::nullopt, std::nullopt), "" },
    };
    for (const auto& c : cases) {
        // The cases have no label, so the expected sentence identifies the failing one.
        SCOPED_TRACE(c.said);
        const std::string said = SpeakForecast(c.forecast, c.language);
        EXPECT_EQ(c.said, said);
        // Words only: hyphens join words ("euri-probabilitatea"), a minus
        // would stand before a digit.
        for (const char ch : said)
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(ch)) || ch == '%') << said;
        // The degree sign takes two bytes in UTF-8, so it is searched for as a string and not in
        // the character loop above.
        EXPECT_EQ(std::string::npos, said.find("\xC2\xB0")) << said;
    }
}

// Unlike speech, placeholders give plain figures: -2 keeps its minus and 100 stays in digits. The
// sky text still follows the language. Spanish keeps the capital of "Muy nuboso", while Galician
// gives the catalogue's "moi nubrado".
TEST_F(ForecastWords, PlaceholdersOfEveryStation)
{
    OutputStations stations;
    stations[1].forecast = kWinter;
    stations[2].forecast = kWinter;
    // Station 2 still has its place and a full tomorrow, yet losing today empties those
    // placeholders too. That is why the expected text ends in three bare bars after the hash: four
    // empty fields.
    stations[2].forecast.today.reset(); // stale: everything empty
    // A placeholder without a suffix reads station 1 here, and "@2" reads station 2. The last
    // argument lists both station numbers for the parser.
    const OutputTemplateParse parse = ParseOutputTemplate(
        "{forecastPlace}|{forecastIssued}|{todayMax}|{todayMin}|{todayRain}|{todaySky}|"
        "{tomorrowMax}|{tomorrowMin}|{tomorrowRain}|{tomorrowSky}#"
        "{forecastPlace@2}|{todayMax@2}|{tomorrowSky@2}|{spokenForecast@2}",
        "out.txt", { 1, 2 });
    // Must stop the test on failure, because the parsed template is dereferenced below.
    ASSERT_TRUE(parse.parsed) << OutputTemplateErrorText(parse.error);
    const struct {
        SpokenLanguage language;
        const char* text;
    } cases[] = {
        { SpokenLanguage::Spanish,
            "Alcalá de Henares|2026-12-17T08:12:33|17|8|30|Muy nuboso|16|-2|100|Cubierto con "
            "lluvia#|||" },
        { SpokenLanguage::Galician,
            "Alcalá de Henares|2026-12-17T08:12:33|17|8|30|moi nubrado|16|-2|100|cuberto con "
            "chuvia#|||" },
    };
    // The template is parsed once and rendered for each language, since language belongs to the
    // output options and not to the template.
    for (const auto& c : cases) {
        OutputOptions options;
        options.language = c.language;
        EXPECT_EQ(c.text, RenderOutput(*parse.parsed, stations, options).bytes);
    }
}

TEST_F(ForecastWords, ShippedTemplatesCarryTheForecast)
{
    OutputStations stations;
    stations[1].forecast = kWinter;
    OutputOptions options;
    options.language = SpokenLanguage::English;
    // Plain LF keeps the expected text below free of carriage returns.
    options.lineEnd = OutputLineEnd::Lf;
    ShippedOutputTemplate shipped;
    ASSERT_TRUE(FindShippedOutputTemplate("forecast", shipped));
    const OutputTemplateParse forecast = ParseOutputTemplate(shipped.text, shipped.fileName, { 1 });
    ASSERT_TRUE(forecast.parsed);
    // The last line is taken from SpeakForecast itself, so this checks that the template carries
    // the sentence; the wording is pinned by the language test.
    EXPECT_EQ("Alcalá de Henares\n17 °C / 8 °C, 30 %, very cloudy\n"
              "16 °C / -2 °C, 100 %, overcast with rain\n"
            + SpeakForecast(kWinter, SpokenLanguage::English) + "\n",
        RenderOutput(*forecast.parsed, stations, options).bytes);

#ifdef CALYRA_JSON_CHECK
    ASSERT_TRUE(FindShippedOutputTemplate("json", shipped));
    const OutputTemplateParse json = ParseOutputTemplate(shipped.text, shipped.fileName, { 1 });
    ASSERT_TRUE(json.parsed);
    // The parse throws on malformed JSON, which fails the test before any field is looked at.
    const nlohmann::json document
        = nlohmann::json::parse(RenderOutput(*json.parsed, stations, options).bytes);
    // Figures are written as JSON strings: reading a JSON number as std::string would throw here.
    EXPECT_EQ("-2", document.at("tomorrowMin").get<std::string>());
    EXPECT_EQ("very cloudy", document.at("todaySky").get<std::string>());
    EXPECT_EQ(SpeakForecast(kWinter, SpokenLanguage::English),
        document.at("spokenForecast").get<std::string>());
#endif
}
