#include "platform/realtime/clock_reading.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/run_end.h"
#include "platform/pc_clock.h"

// Waits out a tick read twice already, then counts the readings of the tick.
TimeOfDay ClockReading::Read(Backend& backend, const MsOfDayClock& ms_of_day)
{
	uint32_t ms = ms_of_day();
	uint32_t tick = TickAtMs(ms);
	while (last_tick_reads_ >= 2 && tick == last_tick_) {
		// NowMs and the time of day are read in whole milliseconds, apart:
		// one more makes sure the tick has begun when the wait ends, rather
		// than waking once more for the last fraction of a millisecond.
		if (backend.Wait(backend.NowMs() + MsUntilNextTick(ms) + 1) == WaitResult::Quit) {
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

// The standard clock and the C library's local time, the thread-safe call
// of each system.
uint32_t LocalMsOfDay()
{
	const auto now = std::chrono::system_clock::now();
	const std::time_t seconds_since_epoch = std::chrono::system_clock::to_time_t(now);
	const auto ms_of_second = static_cast<uint32_t>(
	        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
	std::tm local = {};
#if defined(_WIN32)
	localtime_s(&local, &seconds_since_epoch);
#else
	localtime_r(&seconds_since_epoch, &local);
#endif
	const auto seconds = static_cast<uint32_t>((local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59));
	return seconds * 1000u + ms_of_second;
}
