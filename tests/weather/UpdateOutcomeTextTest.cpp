/*
 * Checks the sentences and log lines made from an UpdateOutcome or an ExportOutcome, for the
 * status text as well as for the log. Most expected texts are English, so the EnglishTexts fixture
 * first drops any translations; one test at the end loads the Spanish catalogue and drops it
 * again. Failure() builds the failed outcome that many tests start from and then adjust. The
 * wording is compared literally, so a changed message has to be changed here too.
 */
#include "weather/UpdateOutcomeText.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/intl.h>

#include <set>

namespace {

// Kept by hand: a new reason is covered only once it is added here. None is left out, as it is not
// a failure.
const FailureReason kReasons[] = {
    FailureReason::NoStation,
    FailureReason::HostNotFound,
    FailureReason::ConnectionFailed,
    FailureReason::TlsFailed,
    FailureReason::TimedOut,
    FailureReason::HttpStatus,
    FailureReason::NotAgencyData,
    FailureReason::StationMissing,
    FailureReason::NoValues,
    FailureReason::Cancelled,
    FailureReason::Stale,
    FailureReason::CaFileUnreadable,
    FailureReason::TlsNotAnswered,
    FailureReason::CompressedBody,
    FailureReason::RedirectRefused,
    FailureReason::KeyRejected,
    FailureReason::RateLimited,
    FailureReason::NoData,
    FailureReason::NoApiKey,
};

// The finish time is fixed, and its hour, minute and second have one digit each, so a log line
// without zero padding would not match 07:05:09.
UpdateOutcome Failure(FailureReason reason, int httpStatus = 0)
{
    UpdateOutcome outcome;
    outcome.state = UpdateState::Failed;
    outcome.reason = reason;
    outcome.httpStatus = httpStatus;
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 7, 5, 9);
    return outcome;
}

// Other tests may leave a catalogue loaded; these read the English texts.
class EnglishTexts : public ::testing::Test {
protected:
    // With no translations object set, wxWidgets returns the source strings, which are English.
    void SetUp() override { wxTranslations::Set(nullptr); }
};

// Every reason says what went wrong after the same opening words, each in
// its own way, and the log and export lines name it with its own token.
TEST_F(EnglishTexts, EveryReasonHasItsOwnText)
{
    std::set<wxString> texts;
    std::set<wxString> tokens;
    for (const FailureReason reason : kReasons) {
        const UpdateOutcome outcome = Failure(reason, 503);
        const wxString text = OutcomeStatusText(outcome);
        EXPECT_TRUE(text.StartsWith("Error downloading weather data: ")) << text;
        // Longer than the opening words alone, so a reason that adds nothing is caught.
        EXPECT_GT(text.length(), wxString("Error downloading weather data: ").length());
        texts.insert(text);
        tokens.insert(FailureReasonToken(reason, 503));
    }
    // A set keeps equal strings once, so two reasons sharing a text or a token would make it
    // smaller than the array.
    EXPECT_EQ(std::size(kReasons), texts.size());
    EXPECT_EQ(std::size(kReasons), tokens.size());
}

TEST_F(EnglishTexts, NamesTheHttpStatus)
{
    EXPECT_TRUE(OutcomeStatusText(Failure(FailureReason::HttpStatus, 503)).Contains("503"));
    EXPECT_NE(OutcomeStatusText(Failure(FailureReason::HttpStatus, 503)),
        OutcomeStatusText(Failure(FailureReason::HttpStatus, 404)));
    EXPECT_EQ("http-404", FailureReasonToken(FailureReason::HttpStatus, 404));
}

TEST_F(EnglishTexts, NoStationPointsToTheOptions)
{
    EXPECT_TRUE(OutcomeStatusText(Failure(FailureReason::NoStation)).Contains("File > Options"));
}

TEST_F(EnglishTexts, SuccessGivesTheTimeOfTheUpdate)
{
    UpdateOutcome outcome;
    outcome.state = UpdateState::Ok;
    outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 7, 5, 9);
    outcome.finished = outcome.lastSuccess;
    // Both sides use the same "%c" format, so the test holds whatever date style the current
    // locale has.
    EXPECT_EQ("Last update: " + outcome.lastSuccess.Format("%c"), OutcomeStatusText(outcome));
}

TEST_F(EnglishTexts, KeptSaysFromWhenAndHowOld)
{
    UpdateOutcome outcome = Failure(FailureReason::TimedOut);
    outcome.state = UpdateState::Kept;
    // Seven and a half minutes must read as 7: the age is cut to whole minutes, where rounding
    // would give 8.
    outcome.lastSuccess = outcome.finished - wxTimeSpan::Minutes(7) - wxTimeSpan::Seconds(30);
    const wxString text = OutcomeStatusText(outcome);
    EXPECT_TRUE(text.StartsWith("Error downloading weather data: ")) << text;
    EXPECT_TRUE(text.Contains(outcome.lastSuccess.Format("%c"))) << text;
    EXPECT_TRUE(text.Contains("(7 min old)")) << text;
}

struct ExportCase {
    const char* name;
    ExportResult result;
    const char* error;
    const char* expected; // empty: no text
};

// One row for each result, plus a failure without a system error, where the brackets must vanish
// together with the reason. Only the Disabled row expects no text.
const ExportCase kExportCases[] = {
    {"Disabled", ExportResult::Disabled, "", ""},
    {"Written", ExportResult::Written, "", "Export file written: /srv/air/weather.ini"},
    {"Failed", ExportResult::Failed, "No space left on device",
        "Could not write the export file: /srv/air/weather.ini (No space left on device)"},
    {"FailedWithoutReason", ExportResult::Failed, "",
        "Could not write the export file: /srv/air/weather.ini"},
    {"WrittenInPlace", ExportResult::WrittenInPlace, "Read-only file system",
        "Export file written in place, not in one step: /srv/air/weather.ini (Read-only file system)"},
    {"Busy", ExportResult::Busy, "Sharing violation",
        "Export file in use by another program, it keeps its previous values: /srv/air/weather.ini (Sharing violation)"},
};

// Test names and failure messages show the case by its name.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

// EnglishTexts already derives from Test, so only the parameter interface is added; SetUp still
// runs before each row.
class ExportOutcomeTextCases : public EnglishTexts, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportOutcomeTextCases, GivesPathAndReasonInFull)
{
    const ExportCase& c = GetParam();
    ExportOutcome outcome;
    outcome.result = c.result;
    outcome.path = "/srv/air/weather.ini";
    outcome.error = c.error;
    EXPECT_EQ(wxString(c.expected), ExportOutcomeText(outcome));
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Table, ExportOutcomeTextCases, ::testing::ValuesIn(kExportCases),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST(OutcomeLogLine, GivesTimeOutcomeReasonBytesAndDuration)
{
    UpdateOutcome outcome = Failure(FailureReason::HttpStatus, 503);
    outcome.bytesReceived = 1234;
    outcome.duration = std::chrono::milliseconds(2500);
    EXPECT_EQ("2026-12-15T07:05:09 update failed reason=http-503 bytes=1234 duration=2500ms",
        OutcomeLogLine(outcome));
    // An outcome whose export result has not been set gives no export line at all. This has to
    // come before the result is filled in below.
    EXPECT_TRUE(ExportLogLine(outcome).empty());

    outcome.exportOutcome.result = ExportResult::Failed;
    outcome.exportOutcome.path = "/srv/air/weather.ini";
    outcome.exportOutcome.error = "Permission denied";
    // The path is quoted and the error is not: it comes last and runs to the end of the line.
    EXPECT_EQ("2026-12-15T07:05:09 export failed path=\"/srv/air/weather.ini\" error=Permission denied",
        ExportLogLine(outcome));
}

// The texts come out of the catalogue in the interface language.
void ExpectSpanishTexts()
{
    const wxString error = wxString::FromUTF8("Error al descargar los datos meteorológicos: ");

    const wxString noStation = OutcomeStatusText(Failure(FailureReason::NoStation));
    EXPECT_TRUE(noStation.StartsWith(error)) << noStation;
    EXPECT_TRUE(noStation.EndsWith(" (Archivo > Opciones)")) << noStation;

    UpdateOutcome kept = Failure(FailureReason::TimedOut);
    kept.state = UpdateState::Kept;
    kept.lastSuccess = kept.finished - wxTimeSpan::Minutes(4);
    // Only the fixed words are compared; the time after them depends on the locale's format.
    EXPECT_TRUE(OutcomeStatusText(kept).Contains("se mantienen los valores de "))
        << OutcomeStatusText(kept);

    ExportOutcome exported;
    exported.result = ExportResult::Failed;
    exported.path = "C:\\Radio\\weather.ini";
    exported.error = "Acceso denegado";
    EXPECT_EQ(wxString::FromUTF8("No se pudo escribir el archivo de exportación: "
                                 "C:\\Radio\\weather.ini (Acceso denegado)"),
        ExportOutcomeText(exported));
}

TEST(OutcomeStatusText, SpeaksTheInterfaceLanguage)
{
    // The catalogues are looked for beside the test program, so they have to be there when it
    // runs.
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    {
        // The inner block ends the locale's life before the translations are dropped: its
        // destructor puts the previous locale back.
        wxLocale locale;
        Localisation::SetUpLocale(locale, 179); // Spanish
        // Stops here if the locale could not be set, as the Spanish comparisons would then say
        // nothing about the catalogue.
        ASSERT_EQ("es_ES", locale.GetName());
        ExpectSpanishTexts();
    }
    wxTranslations::Set(nullptr); // the other tests read the English texts
}

} // namespace
