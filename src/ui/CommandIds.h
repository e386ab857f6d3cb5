#pragma once

#include <wx/defs.h>

// The commands that both the window's menus and the tray menu give: the
// tray icon hands them to the frame.
namespace CommandId {
enum : int {
    Options = wxID_HIGHEST + 1,
    Update,
    CancelUpdate,
    MinimizeToTray,
    OpenLogFolder,
    Exit,
    About,
    Manual,
};
} // namespace CommandId
