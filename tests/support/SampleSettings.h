#pragma once

#include "app/Settings.h"

#include <ostream>

// Settings in which every field differs from its default, with two outputs
// and two more stations (numbered with a gap) whose every field differs too:
// a store that saves and loads them gives them back whole only when no key
// is missed on either way.
Settings SampleSettingsOfEveryKey();

// gtest prints Settings as the store's text of them, key by key.
void PrintTo(const Settings& settings, std::ostream* os);
