#include "ui/StatusLine.h"

#include "ui/ExportStatusText.h"
#include "weather/export/OutputOutcome.h"
#include "weather/words/StationsSummaryText.h"
#include "weather/words/StatusLineText.h"
#include "weather/words/UpdateOutcomeText.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include <algorithm>

StatusLine::StatusLine(wxFrame* frame)
{
    // No framework tips: the line sets each field's tip itself, with the
    // whole text, also when it is not shortened.
    m_bar = frame->CreateStatusBar(
        2, wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    const int widths[] = { -1, 0 };
    m_bar->SetStatusWidths(2, widths);
    m_bar->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { OnMotion(event); });
}

int StatusLine::WidthNeeded() const
{
    // Each field's margins, and the bar's own borders and gaps between them.
    const int padding = 2 * m_bar->GetCharWidth();
    const int borders = 2 * m_bar->GetCharWidth();
    // A success's line for every weekday of every month: names differ in
    // length.
    int status = 0;
    UpdateOutcome success;
    success.state = UpdateState::Ok;
    for (int month = wxDateTime::Jan; month <= wxDateTime::Dec; ++month) {
        for (int day = 20; day <= 26; ++day) {
            success.lastSuccess = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                static_cast<wxDateTime::Month>(month), 2026, 23, 59, 59);
            status = std::max(status, m_bar->GetTextExtent(OutcomeStatusText(success)).x);
        }
    }
    // The line as the window shows it after an update today: the data's
    // age, then the time, before the station's name (which the title also
    // gives). "Last update: 13:05:09" must never be cut.
    success.finished = wxDateTime(20, wxDateTime::Dec, 2026, 23, 59, 59);
    success.lastSuccess = success.finished;
    success.observationHour = "20/12/2026 23:00";
    success.observationAge = 59;
    status = std::max(status, m_bar->GetTextExtent(StatusLineText(success)).x);
    // Data too old: its date, its age and the limit passed must all show,
    // at their longest before an age counts in days.
    UpdateOutcome stale;
    stale.reason = FailureReason::Stale;
    stale.finished = success.finished;
    stale.observedAt = stale.finished.GetTicks() - (47 * 60 + 59) * 60;
    stale.dataDate = "18/12/2026";
    stale.dataHour = "23:00";
    stale.ageLimit = 23 * 60 + 59;
    status = std::max(status, m_bar->GetTextExtent(StatusLineText(stale)).x);
    int exportWords = 0;
    for (const wxString& text : AllExportStatusTexts())
        exportWords = std::max(exportWords, m_bar->GetTextExtent(text).x);
    return status + padding + exportWords + padding + SizeGripWidth() + borders;
}

int StatusLine::SizeGripWidth() const
{
    // The grip is square, as high as the bar, and no text is drawn over it;
    // it sits in the last field, the export one.
    return m_bar->GetClientSize().y;
}

void StatusLine::ShowOutcome(const UpdateOutcome& outcome)
{
    SetUpdateText(StatusLineText(outcome));
    SetExportText(ExportStatusText(outcome), AllExportsText(outcome));
}

void StatusLine::ShowOutcomes(const std::vector<UpdateOutcome>& outcomes)
{
    if (outcomes.empty())
        return;
    const UpdateOutcome* worst = &outcomes.front();
    for (const UpdateOutcome& outcome : outcomes) {
        if (OverallExportResult(outcome.exportOutcome, outcome.outputs)
            > OverallExportResult(worst->exportOutcome, worst->outputs))
            worst = &outcome;
    }
    // Nothing written anywhere, but a file kept its values: say so.
    if (OverallExportResult(worst->exportOutcome, worst->outputs) == ExportResult::Disabled) {
        for (const UpdateOutcome& outcome : outcomes) {
            if (ExportLeftAsItWas(outcome)) {
                worst = &outcome;
                break;
            }
        }
    }
    SetUpdateText(StationsStatusLineText(outcomes));
    SetExportText(ExportStatusText(*worst), AllExportsText(*worst));
}

void StatusLine::SetUpdateText(const wxString& text)
{
    m_updateText = text;
    m_bar->SetStatusText(m_notice.empty() ? text : m_notice + " - " + text, UpdateField);
}

void StatusLine::SetNotice(const wxString& notice)
{
    m_notice = notice;
    SetUpdateText(m_updateText);
}

void StatusLine::SetExportText(const wxString& shortText, const wxString& fullText)
{
    // The export field is as wide as its text, so it is never cut; the
    // update field takes the rest.
    int width = 0;
    if (!shortText.empty())
        width = m_bar->GetTextExtent(shortText).x + 2 * m_bar->GetCharWidth() + SizeGripWidth();
    const int widths[] = { -1, width };
    m_bar->SetStatusWidths(2, widths);
    m_bar->SetStatusText(shortText, ExportField);
    m_exportTip = fullText;
}

wxString StatusLine::Tip(int field) const
{
    if (field == ExportField)
        return m_exportTip;
    return m_bar->GetStatusText(UpdateField);
}

void StatusLine::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    wxString tip;
    for (int field = 0; field < m_bar->GetFieldsCount(); ++field) {
        wxRect rect;
        if (m_bar->GetFieldRect(field, rect) && event.GetX() >= rect.GetLeft()
            && event.GetX() <= rect.GetRight())
            tip = Tip(field);
    }
    if (tip == m_bar->GetToolTipText())
        return;
    if (tip.empty())
        m_bar->UnsetToolTip();
    else
        m_bar->SetToolTip(tip);
}
