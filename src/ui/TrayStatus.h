#pragma once

#include "ui/TrayIconImage.h"
#include "weather/words/TrayTooltipText.h"
#include "weather/UpdateOutcome.h"

// What the tray icon says about an update's outcome. The export counts: a
// playout that reads an old file is as badly off as one that reads "N/A".
// Its tooltip's text is TrayTooltip, in the core.
TrayState TrayStateOf(const UpdateOutcome& outcome);
