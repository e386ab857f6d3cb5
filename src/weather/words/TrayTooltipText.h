#pragma once

#include "weather/UpdateOutcome.h"

#include <wx/string.h>

#include <limits>
#include <vector>

// The most a tray tooltip shows on Windows.
inline constexpr size_t MaxTrayTooltip = 127;

// One piece of a tooltip and how it gives way when the whole is too long.
// Pieces carry their own separators.
struct TooltipPart {
    // The piece's forms, longest first; an empty last form drops it.
    std::vector<wxString> forms;
    // Pieces of the lowest rank give way first, one form at a time.
    // kKept pieces (the values, their age) never change.
    int rank = kKept;
    static constexpr int kKept = std::numeric_limits<int>::max();
};

// Joins the parts, shortening them by rank until the text fits in
// maxLength; as a last resort the text after the last kept part is cut
// with "…". A kept part is never touched.
wxString FitTooltip(std::vector<TooltipPart> parts, size_t maxLength = MaxTrayTooltip);

// The tray icon's tooltip (translated), at most MaxTrayTooltip characters:
//   "CalyraWeather - 15.3º Madrid, Retiro - data of 13:00, 42 min old"
// after a success; the values kept and their age, then the reason, after a
// failure that kept them; the reason alone otherwise; and on a line of its
// own what went wrong with the export file. The product's name goes first
// when shortening, then the station, the export's folder, the reason's end;
// never the age.
wxString TrayTooltip(const UpdateOutcome& outcome);

// The tooltip with several stations, one line each in station order:
//   "21º Madrid, Retiro 13:00", "19º Navacerrada 12:00 (kept)",
//   "Somosierra: HTTP 503"
// under the product's name. To fit, the product's name goes first, then the
// names shorten, all alike; a line's values, hour and state stay whole.
// When even that is too long the last lines give way to "…". With one
// station it is TrayTooltip(outcome): a single-station user sees no count.
wxString TrayTooltip(const std::vector<UpdateOutcome>& outcomes);
