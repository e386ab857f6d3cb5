#pragma once

#include "ui/TrayIconImage.h"
#include "weather/UpdateOutcome.h"

#include <wx/string.h>

// What the tray icon says about an update's outcome. The export counts: a
// playout that reads an old file is as badly off as one that reads "N/A".
TrayState TrayStateOf(const UpdateOutcome& outcome);

// The tooltip: "CalyraWeather - 15.3º Madrid, Retiro - 12:05" after a
// success; the error (and, when kept, the values still shown) after a
// failure. At most MaxTrayTooltip characters, the most that Windows shows.
wxString TrayTooltip(const UpdateOutcome& outcome);

inline constexpr size_t MaxTrayTooltip = 127;
