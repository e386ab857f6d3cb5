// The tray tooltip fits in what Windows shows (127 characters) by dropping
// its least useful parts first, never the values' age.
#include "weather/words/TrayTooltipText.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "support/WxStringPrinter.h"
#include "weather/words/StatusLineText.h"
#include "weather/words/UpdateOutcomeText.h"

#include <gtest/gtest.h>

#include <wx/intl.h>

namespace {

const wxString Ellipsis = wxString::FromUTF8("…");

TEST(FitTooltip, GivesWayByRankAndNeverTouchesKeptParts)
{
    // Each part lists its texts from the longest to the shortest, then its rank. The lowest rank
    // gives way first, an empty last text lets the part vanish, and kKept parts are never
    // shortened.
    const std::vector<TooltipPart> parts = {
        { { "Product - ", "" }, 1 },
        { { "15.3" }, TooltipPart::kKept },
        { { " Station", "" }, 2 },
        { { " - 42 min" }, TooltipPart::kKept },
        { { "\nlong/path/file.ini (denied)", "\nfile.ini (denied)" }, 3 },
    };
    // The whole text has 59 characters. For 55 the product goes (49 left), for 45 the station too
    // (41 left), and for 35 the file part takes its shorter form (31 left). For 20 no shorter form
    // remains, so the file part is cut to make room for the ellipsis, which counts as one
    // character: 13 + 6 + 1.
    const struct {
        size_t max;
        const char* expected;
    } cases[] = {
        { 100, "Product - 15.3 Station - 42 min\nlong/path/file.ini (denied)" },
        { 55, "15.3 Station - 42 min\nlong/path/file.ini (denied)" },
        { 45, "15.3 - 42 min\nlong/path/file.ini (denied)" },
        { 35, "15.3 - 42 min\nfile.ini (denied)" },
        { 20, "15.3 - 42 min\nfile.…" },
        // Too short even for the kept parts: they stay whole.
        { 5, "15.3 - 42 min…" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(wxString::FromUTF8(c.expected), FitTooltip(parts, c.max));
    }
}

// Fills the parts of the tooltip with long texts, so that they cannot all fit: the station's 60
// characters and the export path's 78 already pass the 127 allowed. The state is the caller's
// choice, and just Ok goes without a failure reason.
UpdateOutcome LongOutcome(UpdateState state)
{
    UpdateOutcome outcome;
    outcome.state = state;
    outcome.reason = state == UpdateState::Ok ? FailureReason::None : FailureReason::NotAgencyData;
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 14, 5);
    outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 13, 20);
    outcome.station
        = wxString::FromUTF8("Santiago de Compostela, Aeropuerto de Lavacolla (automática)");
    outcome.observation.stationFound = true;
    outcome.observation.location = outcome.station;
    outcome.observation.temperatureDecimals = "-12.3";
    // The current and the last good observation are the same, so the checks on the values hold
    // whichever of the two a state's text is built from.
    outcome.lastGood = outcome.observation;
    outcome.observationHour = "15/12/2026 13:00";
    outcome.observationAge = 65;
    outcome.exportOutcome.result = ExportResult::Failed;
    outcome.exportOutcome.path
        = "/home/radio/.local/share/calyraweather/emisiones/estudio-principal/weather.ini";
    outcome.exportOutcome.error
        = wxString::FromUTF8("Permiso denegado: el disco está lleno o es de sólo lectura");
    return outcome;
}

// Long stations, paths, reasons and system texts in every shipped
// language: the tooltip fits, and the values and their age are whole.
TEST(TrayTooltip, LongCasesFitAndKeepTheAgeInEveryLanguage)
{
    // The folder must be known before a locale is set up, because that is when the catalogues are
    // looked for.
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    const struct {
        int stored;
        const char* name;
    } languages[] = { { 57, "English" }, { 179, "Spanish" }, { 43, "Catalan" }, { 33, "Basque" },
        { 86, "Galician" } };
    const struct {
        const char* name;
        UpdateState state;
    } outcomes[] = {
        { "success, export failed", UpdateState::Ok },
        { "kept", UpdateState::Kept },
    };
    for (const auto& language : languages) {
        // The locale is made anew for each language and must outlive the texts built below. Its
        // destructor puts the former locale back before the next turn.
        wxLocale locale;
        Localisation::SetUpLocale(locale, language.stored);
        for (const auto& o : outcomes) {
            SCOPED_TRACE(testing::Message() << language.name << ", " << o.name);
            const UpdateOutcome outcome = LongOutcome(o.state);
            const wxString tip = TrayTooltip(outcome);
            EXPECT_LE(tip.length(), MaxTrayTooltip) << tip;
            // The check stops before the decimals, so it holds whatever decimal mark the text
            // uses.
            EXPECT_TRUE(tip.StartsWith("-12")) << "the product's name went first: " << tip;
            // The expected age comes from the same functions that word it elsewhere, so the check
            // follows each translation without listing it here.
            const wxString age
                = o.state == UpdateState::Kept ? KeptValuesText(outcome) : DataAgeText(outcome);
            // An empty age would make the next check look for a bare separator and prove nothing
            // about the age.
            EXPECT_FALSE(age.empty());
            // The separator before and the line break after show that the age stands whole and
            // that the cutting took place further on.
            EXPECT_TRUE(tip.Contains(" - " + age + "\n")) << tip;
            EXPECT_FALSE(tip.Contains("/home/radio"))
                << "the folder goes before the reason: " << tip;
        }
        // A failure without values: its reason, shortened at the end only.
        UpdateOutcome failed = LongOutcome(UpdateState::Failed);
        const wxString tip = TrayTooltip(failed);
        SCOPED_TRACE(language.name);
        EXPECT_LE(tip.length(), MaxTrayTooltip) << tip;
        // The first 40 characters are compared because a long reason may lose its end, but not its
        // beginning.
        EXPECT_TRUE(tip.Contains(FailureText(failed).Left(40))) << tip;
    }
    // Takes the global catalogue away, so that tests run later in this process get the
    // untranslated English texts.
    wxTranslations::Set(nullptr);
}

TEST(TrayTooltip, ShortTextsStayWhole)
{
    // Neither the data's hour nor its age is set here, so the tooltip ends with the time of the
    // last success, 12:05.
    UpdateOutcome outcome;
    outcome.state = UpdateState::Ok;
    outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 12, 5);
    outcome.observation.stationFound = true;
    outcome.observation.location = "Madrid, Retiro";
    outcome.observation.temperatureDecimals = "15.3";
    EXPECT_EQ(
        wxString::FromUTF8("CalyraWeather - 15.3º Madrid, Retiro - 12:05"), TrayTooltip(outcome));
}

TEST(TrayTooltip, NoTemperatureIsNotGivenADegreeMark)
{
    UpdateOutcome outcome;
    outcome.state = UpdateState::Ok;
    outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 12, 5);
    outcome.observation.stationFound = true;
    outcome.observation.location = "Madrid, Retiro";
    // The degree mark belongs to a number: "15.3" above gets it, while this text is shown as it
    // stands.
    outcome.observation.temperatureDecimals = "N/A";
    EXPECT_EQ(wxString("CalyraWeather - N/A Madrid, Retiro - 12:05"), TrayTooltip(outcome));
}

} // namespace
