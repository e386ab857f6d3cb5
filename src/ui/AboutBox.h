#pragma once

#include <wx/aboutdlg.h>

// What the about box shows, in the current interface language.
wxAboutDialogInfo AboutBoxInfo();

// Shows the program's about box (modal; returns when it is closed).
void ShowAboutBox();
