#pragma once

#include "weather/Warning.h"

#include <wx/icon.h>
#include <wx/image.h>

// What the tray icon tells at a glance about the last update.
enum class TrayState {
    Fresh, // the last update brought new values (or none has ended yet)
    Stale, // the last update failed; the previous values are still shown
    Failed, // the last update failed and no usable values are shown
};

// The program's icon marked for the state, drawn at run time: unchanged
// when fresh, grey when stale, with a red "no entry" sign in the lower
// right quarter when failed. Transparency is kept.
wxImage MarkTrayImage(const wxImage& icon, TrayState state);

// The same for an icon, for the tray.
wxIcon MarkTrayIcon(const wxIcon& icon, TrayState state);

// The image with a disc of the warning level's colour in its upper left
// quarter while a warning counts (yellow, orange, red); unchanged for none
// and unknown.
wxImage MarkWarningImage(const wxImage& image, WarningLevel level);
// The same for an icon, for the tray.
wxIcon MarkWarningIcon(const wxIcon& icon, WarningLevel level);
