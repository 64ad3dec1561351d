// The PC clock's arithmetic, shared by the core and every backend: the day
// in hundredths and in milliseconds, and the clock tick (18.2 a second,
// counted from midnight) that GetTime advances in.
#pragma once

#include <cstdint>

constexpr uint32_t CsPerDay = 24u * 60u * 60u * 100u;
constexpr uint32_t MsPerDay = CsPerDay * 10u;
constexpr uint32_t TicksPerDay = 1572480u;  // 18.2 a second

// The PC clock tick at a time of day (wrapping at midnight).
uint32_t TickAtMs(uint32_t ms_of_day);

// The hundredths that `ticks` ticks make (rounded down, as the PC's clock
// shows them); the count may pass a day.
uint64_t CsAfterTicks(uint64_t ticks);

// The hundredths since midnight that the clock shows during a tick of the day.
uint32_t TickToCs(uint32_t tick);

// Milliseconds from that time until the next tick starts (at least 1).
uint32_t MsUntilNextTick(uint32_t ms_of_day);

// Milliseconds from that time until the tick `ticks_ahead` ticks after the
// one it is in starts (at least 1; across midnight too).
uint32_t MsUntilTickAhead(uint32_t ms_of_day, uint32_t ticks_ahead);
