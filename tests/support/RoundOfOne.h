#pragma once

#include "weather/cycle/UpdateRound.h"

#include <atomic>

// One station as the programs ask it: a round of one (station 1), carrying
// the last success of `before` when given.
inline RoundRequest RoundOfOne(const UpdateRequest& common, const UpdateOutcome* before = nullptr)
{
    RoundRequest round;
    round.common = common;
    round.stations = { 1 };
    if (before)
        round.previous[1] = *before;
    return round;
}
