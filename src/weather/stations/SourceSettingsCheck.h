#pragma once

#include "app/Settings.h"

// The first thing the settings lack for the source they choose
// (city/source), checked before they are saved.
enum class SourceSettingsProblem {
    None,
    NothingToAsk, // automatic, but no station and no station code
    NoRegion, // the region file or the station's file without a region
    NoStation, // the region file alone without a station
    NoStationCode, // the station's file or OpenData without the station code
    NoApiKey, // OpenData alone without a key
    BadOpenDataAddress, // OpenData may be asked, but its address is not http(s)
};

SourceSettingsProblem CheckSourceSettings(const Settings& settings);

// Whether the problem makes the chosen source fail every time: then the
// settings are not saved. Automatic with nothing to ask only waits for a
// station, as on first start.
bool BlocksSaving(SourceSettingsProblem problem);
