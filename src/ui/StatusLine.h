#pragma once

#include "weather/UpdateOutcome.h"

#include <wx/string.h>

#include <vector>

class wxFrame;
class wxMouseEvent;
class wxStatusBar;

// The window's status line: on the left how the last update went (after a
// start-up notice, if any), on the right the export's few words. Each
// field's tool tip holds its whole text; the export field is as wide as its
// words, so they are never cut. The words come from the core
// (StatusLineText, ExportStatusText).
class StatusLine {
public:
    enum Field { UpdateField = 0, ExportField = 1 };

    // Creates the frame's status bar.
    explicit StatusLine(wxFrame* frame);

    // The width a window needs to show a success's line and every export
    // word whole.
    int WidthNeeded() const;

    // What an update did: both fields.
    void ShowOutcome(const UpdateOutcome& outcome);
    // Several stations: their summary, and the export of the first whose
    // files went worst.
    void ShowOutcomes(const std::vector<UpdateOutcome>& outcomes);
    // A passing text in the update field ("Downloading weather data...").
    void SetUpdateText(const wxString& text);
    // A start-up notice that stays at the head of the update field until
    // cleared with an empty one.
    void SetNotice(const wxString& notice);

    // The tool tip of a field: its whole text, never shortened.
    wxString Tip(int field) const;

private:
    void SetExportText(const wxString& shortText, const wxString& fullText);
    int SizeGripWidth() const;
    void OnMotion(wxMouseEvent& event);

    wxStatusBar* m_bar;
    wxString m_notice;
    wxString m_updateText; // the update field without the notice
    wxString m_exportTip; // the whole export outcome, with path and reason
};
