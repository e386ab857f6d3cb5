// How the main frame shows an update's outcome: the status line per
// reason, the export field in every shipped language, the tray icon.
// Outcomes are handed to the frame directly, as its worker would.
#include "ui/MainFrame.h"

#include "app/AppPaths.h"
#include "app/Localisation.h"
#include "support/WxStringPrinter.h"
#include "ui/ExportStatusText.h"
#include "ui/MemoryConfig.h"
#include "ui/TrayStatus.h"
#include "ui/UiTestSupport.h"
#include "weather/words/StatusLineText.h"
#include "weather/words/UpdateOutcomeText.h"

#include <gtest/gtest.h>

#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/statusbr.h>

#include <set>

using namespace std::chrono_literals;

namespace {

constexpr auto kWait = 20s;

// A frame whose store holds no station, so its first update connects
// nowhere and ends at once.
UiTest::OwnedWindow<MainFrame> IdleFrame()
{
    UiTest::OwnedWindow<MainFrame> frame(new MainFrame(nullptr, "CalyraWeather"));
    frame->Show();
    EXPECT_TRUE(UiTest::PumpUntil([&frame] { return !frame->IsUpdating(); }, kWait));
    return frame;
}

UpdateOutcome Failure(FailureReason reason, int httpStatus = 0)
{
    UpdateOutcome outcome;
    outcome.state = UpdateState::Failed;
    outcome.reason = reason;
    outcome.httpStatus = httpStatus;
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 12, 5);
    return outcome;
}

UpdateOutcome Success()
{
    UpdateOutcome outcome;
    outcome.state = UpdateState::Ok;
    outcome.finished = wxDateTime(15, wxDateTime::Dec, 2026, 12, 5);
    outcome.lastSuccess = outcome.finished;
    outcome.observation.stationFound = true;
    outcome.observation.location = "Madrid, Retiro";
    outcome.observation.temperatureDecimals = "15.3";
    outcome.observation.temperature = "15";
    outcome.lastGood = outcome.observation;
    outcome.page = "<html><body>Madrid, Retiro 15.3</body></html>";
    return outcome;
}

wxString Field(MainFrame& frame, int field)
{
    return frame.GetStatusBar()->GetStatusText(field);
}

} // namespace

// Every reason has its own status text after the common words, and the
// tray tooltip says the same.
TEST(MainFrameOutcome, EveryReasonHasItsOwnStatusText)
{
    MemoryConfig config("[export]\nenable=0\n");
    auto frame = IdleFrame();
    const struct {
        FailureReason reason;
        int httpStatus;
    } cases[] = {
        { FailureReason::NoStation, 0 },
        { FailureReason::HostNotFound, 0 },
        { FailureReason::ConnectionFailed, 0 },
        { FailureReason::TlsFailed, 0 },
        { FailureReason::TimedOut, 0 },
        { FailureReason::HttpStatus, 503 },
        { FailureReason::HttpStatus, 404 },
        { FailureReason::NotAgencyData, 0 },
        { FailureReason::StationMissing, 0 },
        { FailureReason::NoValues, 0 },
        { FailureReason::Cancelled, 0 },
        { FailureReason::Stale, 0 },
        { FailureReason::CaFileUnreadable, 0 },
        { FailureReason::TlsNotAnswered, 0 },
        { FailureReason::CompressedBody, 0 },
        { FailureReason::RedirectRefused, 0 },
        { FailureReason::KeyRejected, 0 },
        { FailureReason::RateLimited, 0 },
        { FailureReason::NoData, 0 },
        { FailureReason::NoApiKey, 0 },
    };
    std::set<wxString> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.reason) << " " << c.httpStatus);
        frame->ShowOutcome(Failure(c.reason, c.httpStatus));
        const wxString status = Field(*frame, MainFrame::UpdateField);
        EXPECT_EQ(FailureText(Failure(c.reason, c.httpStatus)), status);
        EXPECT_TRUE(seen.insert(status).second) << "said before: " << status;
        EXPECT_EQ(status, frame->StatusTip(MainFrame::UpdateField));
        EXPECT_EQ(TrayState::Failed, frame->TrayIcon().State());
        EXPECT_TRUE(frame->TrayIcon().Tooltip().StartsWith("CalyraWeather - " + status.Left(60)))
            << frame->TrayIcon().Tooltip();
    }
    frame->ShowOutcome(Failure(FailureReason::HttpStatus, 503));
    EXPECT_TRUE(Field(*frame, MainFrame::UpdateField).Contains("503"));
}

// The tray: its tooltip carries the values and their time after a success,
// the error after a failure; its image is fresh, stale (kept values) or
// failed, and an export that went wrong is a failure too.
TEST(MainFrameOutcome, TrayShowsTheLastOutcome)
{
    MemoryConfig config("[export]\nenable=0\n");
    auto frame = IdleFrame();

    UpdateOutcome kept = Failure(FailureReason::TimedOut);
    kept.state = UpdateState::Kept;
    kept.lastSuccess = wxDateTime(15, wxDateTime::Dec, 2026, 11, 50);
    kept.lastGood = Success().observation;

    // With the values' own hour known: that hour and their age.
    UpdateOutcome aged = Success();
    aged.observationHour = "15/12/2026 13:00";
    aged.observationAge = 42;

    UpdateOutcome exportFailed = Success();
    exportFailed.exportOutcome.result = ExportResult::Failed;
    exportFailed.exportOutcome.path = "/srv/playout/weather.ini";
    exportFailed.exportOutcome.error = "Permission denied";

    const struct {
        const char* name;
        UpdateOutcome outcome;
        TrayState state;
        const char* tooltipStart;
        const char* tooltipHas;
    } cases[] = {
        { "success", Success(), TrayState::Fresh, "CalyraWeather - 15.3º Madrid, Retiro - 12:05",
            "" },
        { "aged", aged, TrayState::Fresh,
            "CalyraWeather - 15.3º Madrid, Retiro - data of 13:00, 42 min old", "" },
        // Too long with the product's name, which goes first.
        { "kept", kept, TrayState::Stale, "15.3º Madrid, Retiro - Values kept from ",
            "The agency's server did not answer in time" },
        { "failed", Failure(FailureReason::TimedOut), TrayState::Failed,
            "CalyraWeather - The agency's server did not answer in time", "" },
        { "export failed", exportFailed, TrayState::Failed,
            "CalyraWeather - 15.3º Madrid, Retiro - 12:05\n", "/srv/playout/weather.ini" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->ShowOutcome(c.outcome);
        const TaskBarIcon& tray = frame->TrayIcon();
        EXPECT_EQ(c.state, tray.State());
        EXPECT_TRUE(tray.Tooltip().StartsWith(wxString::FromUTF8(c.tooltipStart)))
            << tray.Tooltip();
        EXPECT_TRUE(tray.Tooltip().Contains(c.tooltipHas)) << tray.Tooltip();
        EXPECT_LE(tray.Tooltip().length(), MaxTrayTooltip);
    }
}

// Kept values stay on the page; any other outcome replaces it.
TEST(MainFrameOutcome, KeptOutcomeLeavesThePage)
{
    MemoryConfig config("[export]\nenable=0\n");
    auto frame = IdleFrame();
    auto* html = dynamic_cast<wxHtmlWindow*>(frame->FindWindow("htmlWindow"));
    ASSERT_NE(nullptr, html);
    frame->ShowOutcome(Success());
    ASSERT_TRUE(html->ToText().Contains("Madrid, Retiro"));

    UpdateOutcome kept = Failure(FailureReason::StationMissing);
    kept.state = UpdateState::Kept;
    kept.lastSuccess = Success().lastSuccess;
    kept.lastGood = Success().observation;
    frame->ShowOutcome(kept);
    EXPECT_TRUE(html->ToText().Contains("Madrid, Retiro"));

    UpdateOutcome failed = Failure(FailureReason::StationMissing);
    failed.page = "<html><body>N/A</body></html>";
    frame->ShowOutcome(failed);
    EXPECT_FALSE(html->ToText().Contains("Madrid, Retiro"));
}

// In every shipped language, at the window's starting size, the export
// field shows its words whole, and the status line beside it holds a
// success's date and time whole too, and so the date, age and limit of data
// too old.
TEST(MainFrameOutcome, ExportFieldIsNeverCutInAnyLanguage)
{
    const struct {
        int stored;
        const char* canonical;
    } languages[]
        = { { 57, "en_GB" }, { 179, "es_ES" }, { 43, "ca_ES" }, { 33, "eu_ES" }, { 86, "gl_ES" } };
    Localisation::AddCatalogFolder(AppPaths::ExecutableFolder());
    for (const auto& language : languages) {
        SCOPED_TRACE(language.canonical);
        MemoryConfig config("[export]\nenable=0\n");
        wxLocale locale;
        Localisation::SetUpLocale(locale, language.stored);
        auto frame = IdleFrame();
        ASSERT_GE(frame->GetClientSize().x, 560);
        ASSERT_EQ(250, frame->GetClientSize().y);
        wxStatusBar* bar = frame->GetStatusBar();

        for (ExportResult result : { ExportResult::Written, ExportResult::Failed }) {
            // A success of another day, whose line shows its date and time.
            UpdateOutcome outcome = Success();
            outcome.finished = wxDateTime(16, wxDateTime::Dec, 2026, 0, 5);
            outcome.observation.stationFound = false; // the station, last, may be cut
            outcome.exportOutcome.result = result;
            outcome.exportOutcome.path = "/home/radio/.local/share/calyraweather/weather.ini";
            outcome.exportOutcome.error = "Permission denied";
            frame->ShowOutcome(outcome);
            // Drawn, which tells the bar which texts it had to shorten.
            bar->Refresh();
            bar->Update();
            UiTest::PumpUntil([] { return false; }, 200ms);

            const wxString shortText = bar->GetStatusText(MainFrame::ExportField);
            EXPECT_FALSE(shortText.empty());
            wxRect exportRect;
            ASSERT_TRUE(bar->GetFieldRect(MainFrame::ExportField, exportRect));
            EXPECT_FALSE(bar->GetField(MainFrame::ExportField).IsEllipsized()) << shortText;
            EXPECT_GT(exportRect.width - bar->GetClientSize().y, bar->GetTextExtent(shortText).x)
                << shortText << " beside the size grip";
            EXPECT_EQ(
                ExportOutcomeText(outcome.exportOutcome), frame->StatusTip(MainFrame::ExportField));

            const wxString status = bar->GetStatusText(MainFrame::UpdateField);
            wxRect statusRect;
            ASSERT_TRUE(bar->GetFieldRect(MainFrame::UpdateField, statusRect));
            EXPECT_FALSE(bar->GetField(MainFrame::UpdateField).IsEllipsized()) << status;
            EXPECT_GT(statusRect.width, bar->GetTextExtent(status).x)
                << status << " beside " << shortText;
        }

        // Data of another day past its limit: its date, age and limit whole,
        // at their longest before an age counts in days.
        UpdateOutcome stale;
        stale.reason = FailureReason::Stale;
        stale.finished = wxDateTime(16, wxDateTime::Dec, 2026, 22, 59);
        stale.observedAt = stale.finished.GetTicks() - (47 * 60 + 59) * 60;
        stale.dataDate = "14/12/2026";
        stale.dataHour = "23:00";
        stale.ageLimit = 23 * 60 + 59;
        stale.exportOutcome.result = ExportResult::Written; // with no values
        frame->ShowOutcome(stale);
        bar->Refresh();
        bar->Update();
        UiTest::PumpUntil([] { return false; }, 200ms);
        const wxString status = bar->GetStatusText(MainFrame::UpdateField);
        EXPECT_TRUE(status.Contains("14/12 23:00")) << status;
        EXPECT_FALSE(bar->GetField(MainFrame::UpdateField).IsEllipsized())
            << status << " beside " << bar->GetStatusText(MainFrame::ExportField);
    }
}

// A start-up notice (a damaged settings file) stays at the head of the
// status line whatever the updates say.
TEST(MainFrameOutcome, NoticeStaysAheadOfEveryOutcome)
{
    MemoryConfig config("[export]\nenable=0\n");
    auto frame = IdleFrame();
    const wxString notice = "The settings file was damaged; it was set aside as x.conf.bad";
    frame->SetNotice(notice);
    EXPECT_TRUE(Field(*frame, MainFrame::UpdateField).StartsWith(notice + " - No station chosen"))
        << Field(*frame, MainFrame::UpdateField);
    frame->ShowOutcome(Success());
    EXPECT_EQ(notice + " - " + StatusLineText(Success()), Field(*frame, MainFrame::UpdateField));
    EXPECT_EQ(Field(*frame, MainFrame::UpdateField), frame->StatusTip(MainFrame::UpdateField));
}

// The export field speaks for the export file and every output: the worst
// of them shows, and the tool tip has a line for each.
TEST(MainFrameOutcome, ExportFieldCoversTheOutputs)
{
    MemoryConfig config("[export]\nenable=0\n");
    auto frame = IdleFrame();
    UpdateOutcome outcome = Success();
    outcome.exportOutcome.result = ExportResult::Written;
    outcome.exportOutcome.path = "/srv/air/weather.ini";
    outcome.outputs.resize(2);
    outcome.outputs[0].number = 1;
    outcome.outputs[0].file.result = ExportResult::Written;
    outcome.outputs[0].file.path = "/srv/www/weather.json";
    outcome.outputs[1].number = 2;
    outcome.outputs[1].file.result = ExportResult::Failed;
    outcome.outputs[1].file.path = "/srv/air/news.txt";
    outcome.outputs[1].problem
        = "Template news.txt, line 2, column 13: unknown placeholder {windSpeed}";
    frame->ShowOutcome(outcome);
    EXPECT_EQ(ExportStatusText(ExportResult::Failed), Field(*frame, MainFrame::ExportField));
    EXPECT_EQ("Export file written: /srv/air/weather.ini\n"
              "Output 1 written: /srv/www/weather.json\n"
              "Output 2 not written: Template news.txt, line 2, column 13: unknown placeholder "
              "{windSpeed}",
        frame->StatusTip(MainFrame::ExportField));

    outcome.outputs.pop_back();
    frame->ShowOutcome(outcome);
    EXPECT_EQ(ExportStatusText(ExportResult::Written), Field(*frame, MainFrame::ExportField));
}
