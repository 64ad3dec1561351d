// Programs' side of the clock: GetTime, and AwaitTime for a loop on it.
#pragma once

#include <cstdint>

// The time of day. The hundredths advance in PC clock ticks (about 5.5).
void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100);

// True of the reading of GetTime that ends a loop on the clock.
using TimeGoal = bool (*)(uint16_t hour, uint16_t minute, uint16_t second, uint16_t sec100);

// Tells the clock that the caller reads GetTime from now on until a reading
// for which `goal` holds. A real-time clock then sleeps through the
// readings before that one (one wake-up rather than one a clock tick).
void AwaitTime(TimeGoal goal);
