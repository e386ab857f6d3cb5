#pragma once

#include <wx/gdicmn.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

// The program's icon, looked up by its resource name ("aaaaaaa"; the case of
// the name does not matter, as with Windows resources). On Windows it is the
// icon group of the executable; elsewhere images built into the program.
namespace AppIcon {

// The name of the program's icon.
inline constexpr char Name[] = "aaaaaaa";

// The icon at the given size; wxDefaultSize means the system's standard
// icon size. A size the images do not have is scaled from the nearest
// larger one. An unknown name gives wxNullIcon.
wxIcon Get(const wxString& name, const wxSize& size = wxDefaultSize);

// Every size of the icon, for a frame to choose from. Empty for an unknown
// name.
wxIconBundle Bundle(const wxString& name);

} // namespace AppIcon
