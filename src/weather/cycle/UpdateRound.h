#pragma once

#include "weather/UpdateOutcome.h"
#include "weather/cycle/UpdateTask.h"

#include <atomic>
#include <map>
#include <set>
#include <vector>

// One update of several stations: which to ask, and what is known of all.
struct RoundRequest {
    // What every station's update shares; its settings hold all stations
    // (Settings::stations) and the outputs. Its carried values are unused:
    // each station carries its own from `previous`.
    UpdateRequest common;
    std::vector<int> stations; // the numbers to ask, in order
    // The last outcome of each station, asked now or not: it carries the
    // last good values, and gives the outputs the values of the stations
    // not asked this time.
    std::map<int, UpdateOutcome> previous;
    std::set<int> outputsReplacing; // outputs whose last write replaced characters
    // Where the texts sent to encoders and stream servers are remembered;
    // empty: the per-user state folder.
    wxString sentFolder;
};

// Updates the stations asked, one after the other on the calling thread:
// the stations reading one region file share its download, each gets its own
// outcome, export file, keepLastGood and maxAge, and one station's failure
// touches no other station's file. The outputs follow, written once, then
// their texts are sent to their `send` targets. A cancel
// leaves the files of the stations not yet done alone.
UpdateRound RunUpdateRound(const RoundRequest& request, const std::atomic<bool>* cancel = nullptr);
