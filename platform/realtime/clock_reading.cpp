#include "platform/realtime/clock_reading.h"

#include "platform/halt.h"
#include "platform/pc_clock.h"

// Waits out a tick read twice already, then counts the readings of the tick.
TimeOfDay ClockReading::Read(Backend& backend, const MsOfDayClock& ms_of_day)
{
	uint32_t ms = ms_of_day();
	uint32_t tick = TickAtMs(ms);
	while (last_tick_reads_ >= 2 && tick == last_tick_) {
		if (backend.Wait(backend.NowMs() + MsUntilNextTick(ms)) == WaitResult::Quit) {
			EndRunByUser();
		}
		ms = ms_of_day();
		tick = TickAtMs(ms);
	}
	if (last_tick_reads_ > 0 && tick == last_tick_) {
		++last_tick_reads_;
	} else {
		last_tick_ = tick;
		last_tick_reads_ = 1;
	}
	return {TickToCs(tick)};
}

// The hundredths shown during the tick at that time.
TimeOfDay PeekTickClock(uint32_t ms_of_day)
{
	return {TickToCs(TickAtMs(ms_of_day))};
}
