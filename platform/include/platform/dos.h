// Programs' side of the clock: GetTime.
#pragma once

#include <cstdint>

// The time of day. The hundredths advance in PC clock ticks (about 5.5).
void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100);
