#pragma once

// Shows the program's about box (modal; returns when it is closed).
void ShowAboutBox();
