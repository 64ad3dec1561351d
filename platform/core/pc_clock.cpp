#include "platform/pc_clock.h"

#include <algorithm>

namespace {

// PC clock ticks are 18.2 a second: 182 ticks every 10000 ms.
constexpr uint64_t TicksPer10s = 182;
constexpr uint64_t MsPer10s = 10000;

}  // namespace

// Whole ticks since midnight, rounded down.
uint32_t TickAtMs(uint32_t ms_of_day)
{
	return static_cast<uint32_t>(static_cast<uint64_t>(ms_of_day % MsPerDay) * TicksPer10s / MsPer10s);
}

// 182 ticks are 1000 hundredths.
uint64_t CsAfterTicks(uint64_t ticks)
{
	return ticks * 1000u / TicksPer10s;
}

// A tick of the day is below 1572480, well inside 32 bits.
uint32_t TickToCs(uint32_t tick)
{
	return static_cast<uint32_t>(CsAfterTicks(tick));
}

// One tick ahead.
uint32_t MsUntilNextTick(uint32_t ms_of_day)
{
	return MsUntilTickAhead(ms_of_day, 1);
}

// The first whole millisecond of that tick, less the time now; the tick is
// counted on past the day's last, so that midnight needs no case.
uint32_t MsUntilTickAhead(uint32_t ms_of_day, uint32_t ticks_ahead)
{
	const uint64_t ms = ms_of_day % MsPerDay;
	const uint64_t tick = static_cast<uint64_t>(TickAtMs(ms_of_day)) + ticks_ahead;
	const uint64_t tick_ms = (tick * MsPer10s + TicksPer10s - 1) / TicksPer10s;
	return static_cast<uint32_t>(std::max<uint64_t>(tick_ms - std::min(ms, tick_ms), 1));
}
