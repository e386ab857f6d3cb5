/*
 * Checks the words and log lines made from an update's outcome: failure reasons, successes, kept
 * values, exports and their translations. Most tests start from one sample failure, change the
 * fields that matter and compare the whole text, so a change of wording has to be made here too.
 * Tables drive the cases that differ only in their input. The loaded catalogue is state shared by
 * the whole process: the English fixture clears it before each of its tests, and the tests that
 * load a language clear it when they finish.
 */
#include "weather/words/UpdateOutcomeText.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "support/SampleData.h"
#include "support/WxStringPrinter.h"
#include "weather/words/LogLines.h"

#include <gtest/gtest.h>

#include <wx/intl.h>

#include <set>

namespace {

// The checks on distinct texts count against this shared list, so a reason added to it is covered
// without a change here.
const auto& kReasons = kEveryFailureReason;

// The base for most tests here: a failure that ended on 15/12/2026 at 07:05:09. Callers turn it
// into a kept or successful outcome by changing its state, and the fields not set here keep their
// defaults, which the log lines show as station=1, bytes=0 and duration=0ms.
UpdateOutcome Failure(FailureReason reason, int httpStatus = 0)
{
    UpdateOutcome outcome;
    outcome.state = UpdateState::Failed;
    outcome.reason = reason;
    outcome.httpStatus = httpStatus;
    outcome.station = "Madrid, Retiro";
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 7, 5, 9);
    return outcome;
}

// Other tests may leave a catalogue loaded; these read the English texts.
class EnglishTexts : public ::testing::Test {
protected:
    // Without a catalogue the lookups return the source strings, which are the English texts
    // expected below.
    void SetUp() override { wxTranslations::Set(nullptr); }
};

// Every reason says what went wrong in words of its own (no download
// error for what was no download), and the log and export lines name it
// with its own token.
TEST_F(EnglishTexts, EveryReasonHasItsOwnText)
{
    // Equal strings collapse in a set, so two reasons sharing a text or a token leave it smaller
    // than the list and fail the size checks at the end.
    std::set<wxString> texts;
    std::set<wxString> tokens;
    for (const FailureReason reason : kReasons) {
        // Each reason gets the same 503, so a difference between two texts can come from the
        // reason alone.
        const UpdateOutcome outcome = Failure(reason, 503);
        const wxString text = OutcomeStatusText(outcome);
        EXPECT_FALSE(text.Contains("Error downloading")) << text;
        // Catches a reason that has no words yet, or just a stub.
        EXPECT_GT(text.length(), 10u) << text;
        texts.insert(text);
        tokens.insert(FailureReasonToken(reason, 503));
    }
    EXPECT_EQ(std::size(kReasons), texts.size());
    EXPECT_EQ(std::size(kReasons), tokens.size());
}

TEST_F(EnglishTexts, NamesTheHttpStatus)
{
    EXPECT_TRUE(OutcomeStatusText(Failure(FailureReason::HttpStatus, 503)).Contains("503"));
    // Two statuses of the same reason must read differently, and the log token carries the number
    // as well.
    EXPECT_NE(OutcomeStatusText(Failure(FailureReason::HttpStatus, 503)),
        OutcomeStatusText(Failure(FailureReason::HttpStatus, 404)));
    EXPECT_EQ("http-404", FailureReasonToken(FailureReason::HttpStatus, 404));
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores, as GoogleTest requires.
struct FailureTextCase {
    const char* name;
    FailureReason reason;
    int httpStatus;
    TextFor front;
    const char* expected;
};

// The same missing station is worded for a window with menus and for a runner with settings keys.
// Statuses 503 and 302 get an explanation in brackets, while 418 shows that a status without one
// still gives its number.
const FailureTextCase kFailureTexts[] = {
    { "NoStationInTheWindow", FailureReason::NoStation, 0, TextFor::Window,
        "No station chosen (File > Options)" },
    // The runner has no menus: it names the keys to set.
    { "NoStationInTheRunner", FailureReason::NoStation, 0, TextFor::Runner,
        "No station chosen (settings keys city/region and city/station)" },
    { "StationMissing", FailureReason::StationMissing, 0, TextFor::Window,
        "Madrid, Retiro is not in the agency's file" },
    { "Unavailable", FailureReason::HttpStatus, 503, TextFor::Window,
        "The agency's server answered 503 (temporarily unavailable)" },
    { "Redirect", FailureReason::HttpStatus, 302, TextFor::Runner,
        "The agency's server answered 302 (redirected elsewhere)" },
    { "UncommonStatus", FailureReason::HttpStatus, 418, TextFor::Window,
        "The agency's server answered 418" },
    { "MaintenancePage", FailureReason::NotAgencyData, 200, TextFor::Window,
        "The server's answer is not the agency's data (a maintenance page, perhaps)" },
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureTextCase& c, std::ostream* os)
{
    *os << c.name;
}

// Deriving from the English fixture makes its SetUp run before each row, not once for the table.
class FailureTexts : public EnglishTexts, public ::testing::WithParamInterface<FailureTextCase> { };

TEST_P(FailureTexts, SayWhatHappened)
{
    const FailureTextCase& c = GetParam();
    EXPECT_EQ(wxString(c.expected), OutcomeStatusText(Failure(c.reason, c.httpStatus), c.front));
}

// The empty first argument leaves the test names without a prefix, and the function ends each one
// with the row's name, not its index.
INSTANTIATE_TEST_SUITE_P(, FailureTexts, ::testing::ValuesIn(kFailureTexts),
    [](const ::testing::TestParamInfo<FailureTextCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(EnglishTexts, SuccessGivesTheTimeOfTheUpdate)
{
    UpdateOutcome outcome;
    outcome.state = UpdateState::Ok;
    outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 7, 5, 9);
    outcome.finished = outcome.lastSuccess;
    // The date comes from the same function the text uses, so the test does not depend on how the
    // current locale writes it.
    EXPECT_EQ("Last update: " + LocalDateTimeText(outcome.lastSuccess), OutcomeStatusText(outcome));
}

TEST_F(EnglishTexts, KeptSaysFromWhenAndHowOld)
{
    UpdateOutcome outcome = Failure(FailureReason::TimedOut);
    outcome.state = UpdateState::Kept;
    // The half minute is there to show that the age is cut down to whole minutes: 7 min 30 s reads
    // as 7 min, not 8.
    outcome.lastSuccess = outcome.finished - wxTimeSpan::Minutes(7) - wxTimeSpan::Seconds(30);
    const wxString text = OutcomeStatusText(outcome);
    EXPECT_TRUE(text.StartsWith("The agency's server did not answer in time - values kept from "))
        << text;
    EXPECT_TRUE(text.Contains(LocalDateTimeText(outcome.lastSuccess))) << text;
    EXPECT_TRUE(text.Contains("(7 min old)")) << text;
}

// The texts that must say the point: the stale data's date and the limit,
// how long a rate limit waits, the proxy the user must mend.
TEST_F(EnglishTexts, FailuresSayWhatToKnow)
{
    // Makes an outcome whose data is 3 h 20 min (12000 s) older than its end: 07:05:09 less that
    // is 03:45:09, which agrees with the data hour of 03:45. The limit is in minutes, so 180 reads
    // as 3 h, and 0 leaves the limit out.
    const auto stale = [](const char* date, long limit) {
        UpdateOutcome outcome = Failure(FailureReason::Stale);
        outcome.observedAt
            = outcome.finished.GetTicks() - 3 * 3600 - 20 * 60; // 3 h 20 min before the end
        outcome.dataHour = "03:45";
        outcome.dataDate = date;
        outcome.ageLimit = limit;
        return outcome;
    };
    // The pause is in seconds and is rounded up to minutes, so 61 s is announced as 2 min and
    // nobody is told to come back too soon. With 0 the text gives no duration.
    const auto limited = [](long long seconds) {
        UpdateOutcome outcome = Failure(FailureReason::RateLimited);
        outcome.pauseSeconds = seconds;
        return outcome;
    };
    // The origin says where the proxy was set, and the text must lead the user there: an
    // environment variable, a settings key or the Windows settings.
    const auto proxy = [](const char* origin) {
        UpdateOutcome outcome = Failure(FailureReason::ProxyFailed);
        outcome.proxyOrigin = origin;
        return outcome;
    };
    // A date equal to the day of the update is left out, another day's is shown without its year
    // (14/12), and an empty date leaves the hour alone.
    const struct {
        const char* what;
        UpdateOutcome outcome;
        const char* text;
    } cases[] = {
        { "stale today", stale("15/12/2026", 180), "Data of 03:45 is 3 h 20 min old (limit 3 h)" },
        { "stale of another day", stale("14/12/2026", 60),
            "Data of 14/12 03:45 is 3 h 20 min old (limit 1 h)" },
        { "stale, limit unknown", stale("", 0), "Data of 03:45 is 3 h 20 min old" },
        { "rate limit", limited(600),
            "Too many OpenData requests: waiting 10 min before asking again" },
        { "rate limit, part of a minute", limited(61),
            "Too many OpenData requests: waiting 2 min before asking again" },
        { "rate limit, unknown", limited(0),
            "Too many OpenData requests: waiting before asking again" },
        { "proxy of the environment", proxy("http_proxy"),
            "The proxy server could not be reached or refused the request (environment "
            "variable http_proxy)" },
        { "proxy of the settings", proxy("server/proxy"),
            "The proxy server could not be reached or refused the request (settings key "
            "server/proxy)" },
        { "proxy of Windows", proxy("windows"),
            "The proxy server could not be reached or refused the request (the Windows proxy "
            "settings)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text, FailureText(c.outcome));
    }
}

TEST_F(EnglishTexts, AKeptUpdateSaysTheExportFileWasLeftAsItWas)
{
    // The note needs both a kept state and a path. The result is Disabled throughout, so it is the
    // path that tells an export skipped this time from one that is off. The test takes away first
    // the path and then the state, and each loss alone turns the answer to false.
    UpdateOutcome outcome = Failure(FailureReason::TimedOut);
    outcome.state = UpdateState::Kept;
    outcome.exportOutcome.result = ExportResult::Disabled;
    outcome.exportOutcome.path = "/srv/playout/weather.ini";
    EXPECT_TRUE(ExportLeftAsItWas(outcome));
    EXPECT_EQ("Export file left as it was, with the last good values: /srv/playout/weather.ini",
        AllExportsText(outcome));

    outcome.exportOutcome.path.clear(); // the export is off
    EXPECT_FALSE(ExportLeftAsItWas(outcome));
    EXPECT_EQ("", AllExportsText(outcome));
    // With the path back but the state Failed the answer is still false, as there are no last good
    // values to speak of.
    outcome.state = UpdateState::Failed;
    outcome.exportOutcome.path = "/srv/playout/weather.ini";
    EXPECT_FALSE(ExportLeftAsItWas(outcome));
}

struct ExportCase {
    const char* name;
    ExportResult result;
    const char* error;
    const char* expected; // empty: no text
};

// The system's error follows in brackets when there is one, and without it the brackets go too.
// The name ends up in the test's name, so the rules for the failure table's names hold here as
// well.
const ExportCase kExportCases[] = {
    { "Disabled", ExportResult::Disabled, "", "" },
    { "Written", ExportResult::Written, "", "Export file written: /srv/air/weather.ini" },
    { "Failed", ExportResult::Failed, "No space left on device",
        "Could not write the export file: /srv/air/weather.ini (No space left on device)" },
    { "FailedWithoutReason", ExportResult::Failed, "",
        "Could not write the export file: /srv/air/weather.ini" },
    { "WrittenInPlace", ExportResult::WrittenInPlace, "Read-only file system",
        "Export file written in place, not in one step: /srv/air/weather.ini (Read-only file "
        "system)" },
    { "Busy", ExportResult::Busy, "Sharing violation",
        "Export file in use by another program, it keeps its previous values: /srv/air/weather.ini "
        "(Sharing violation)" },
};

// Test names and failure messages show the case by its name.
void PrintTo(const ExportCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExportOutcomeTextCases : public EnglishTexts,
                               public ::testing::WithParamInterface<ExportCase> { };

TEST_P(ExportOutcomeTextCases, GivesPathAndReasonInFull)
{
    const ExportCase& c = GetParam();
    ExportOutcome outcome;
    outcome.result = c.result;
    // The path is set for every row, the disabled one included, so its empty text must come from
    // the result and not from a missing path.
    outcome.path = "/srv/air/weather.ini";
    outcome.error = c.error;
    EXPECT_EQ(wxString(c.expected), ExportOutcomeText(outcome));
}

INSTANTIATE_TEST_SUITE_P(, ExportOutcomeTextCases, ::testing::ValuesIn(kExportCases),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST(OutcomeLogLine, GivesTimeOutcomeReasonBytesAndDuration)
{
    // The reason and the status join into one token, http-503, and the station's name is quoted
    // because it holds a space and a comma.
    UpdateOutcome outcome = Failure(FailureReason::HttpStatus, 503);
    outcome.bytesReceived = 1234;
    outcome.duration = std::chrono::milliseconds(2500);
    EXPECT_EQ("2026-12-15T07:05:09 update failed reason=http-503 bytes=1234 duration=2500ms "
              "station=1 name=\"Madrid, Retiro\"",
        OutcomeLogLine(outcome));
    // No export has been recorded in this outcome yet, so there is no export line to write.
    EXPECT_TRUE(ExportLogLine(outcome).empty());

    // A failed export gets a line of its own, with the time and station of the update. The error
    // comes last and unquoted, so its spaces cannot be mistaken for the start of another field.
    outcome.exportOutcome.result = ExportResult::Failed;
    outcome.exportOutcome.path = "/srv/air/weather.ini";
    outcome.exportOutcome.error = "Permission denied";
    EXPECT_EQ("2026-12-15T07:05:09 export failed path=\"/srv/air/weather.ini\" station=1 "
              "error=Permission denied",
        ExportLogLine(outcome));
}

TEST(OutcomeLogLine, NamesTheFileTheExportWentTo)
{
    // Without a failure the reason stays as an empty field, so the line keeps its shape. A written
    // export adds its result and path to the update's own line, ahead of the station.
    UpdateOutcome outcome = Failure(FailureReason::None);
    outcome.state = UpdateState::Ok;
    outcome.exportOutcome.result = ExportResult::Written;
    outcome.exportOutcome.path = "/home/radio/.local/share/calyraweather/weather.ini";
    EXPECT_EQ("2026-12-15T07:05:09 update ok reason= bytes=0 duration=0ms export=written "
              "path=\"/home/radio/.local/share/calyraweather/weather.ini\" station=1 "
              "name=\"Madrid, Retiro\"",
        OutcomeLogLine(outcome));
}

// A shared log serves several stations: every line says which.
TEST(OutcomeLogLine, EveryLineNamesItsStation)
{
    UpdateOutcome outcome = Failure(FailureReason::HttpStatus, 503);
    // A number other than the default 1 shows that the lines take it from the outcome. It is
    // checked in the three kinds of line: update, note and export.
    outcome.stationNumber = 3;
    outcome.station = "Somosierra";
    outcome.exportOutcome.result = ExportResult::Failed;
    outcome.exportOutcome.path = "/srv/air/three.ini";
    EXPECT_TRUE(OutcomeLogLine(outcome).EndsWith(" station=3 name=\"Somosierra\""))
        << OutcomeLogLine(outcome);
    EXPECT_EQ("2026-12-15T07:05:09 source station=3 region file, plain address: http-503",
        NoteLogLine(outcome, "region file, plain address: http-503"));
    EXPECT_TRUE(ExportLogLine(outcome).Contains(" station=3 error=")) << ExportLogLine(outcome);
}

// The texts come out of the catalogue in the interface language.
void ExpectSpanishTexts()
{
    EXPECT_EQ(wxString::FromUTF8("No se ha elegido ninguna estación (Archivo > Opciones)"),
        OutcomeStatusText(Failure(FailureReason::NoStation)));
    EXPECT_EQ(
        wxString::FromUTF8("El servidor de la agencia respondió 503 (no disponible temporalmente)"),
        OutcomeStatusText(Failure(FailureReason::HttpStatus, 503)));

    // Just the fixed words are compared, because the date and the age around them depend on the
    // locale and the times.
    UpdateOutcome kept = Failure(FailureReason::TimedOut);
    kept.state = UpdateState::Kept;
    kept.lastSuccess = kept.finished - wxTimeSpan::Minutes(4);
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
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    {
        // The block ends the locale's life, and so restores the former one, before the catalogue
        // is taken away below.
        wxLocale locale;
        Localisation::SetUpLocale(locale, 179); // Spanish
        ASSERT_EQ("es_ES", locale.GetName());
        ExpectSpanishTexts();
    }
    wxTranslations::Set(nullptr); // the other tests read the English texts
}

// A date must read the same to everyone: the year whole, in every
// language (the Basque locale's own form is "26-12-15").
TEST(OutcomeStatusText, DatesShowTheWholeYearInEveryLanguage)
{
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    UpdateOutcome outcome;
    outcome.state = UpdateState::Ok;
    outcome.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 7, 5, 9);
    // Counts the languages really checked, since those whose locale the system lacks are skipped.
    int checked = 0;
    for (const int language : { 57, 179, 43, 33, 86 }) {
        // A new locale on each turn, destroyed before the next is set up, so no language inherits
        // the date format of the one before.
        wxLocale locale;
        Localisation::SetUpLocale(locale, language);
        if (!locale.IsOk())
            continue; // the system lacks that locale: nothing to show
        ++checked;
        EXPECT_TRUE(OutcomeStatusText(outcome).Contains("2026")) << OutcomeStatusText(outcome);
    }
    wxTranslations::Set(nullptr);
    // If every locale were missing, the loop would check nothing and still pass. This makes such a
    // run fail.
    EXPECT_GT(checked, 0);
}

} // namespace
