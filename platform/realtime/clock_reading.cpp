#include "platform/realtime/clock_reading.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/pc_clock.h"
#include "platform/run_end.h"

namespace {

// An hour of ticks: the search for a loop's end looks no further ahead
// (a pause that has not ended within it sleeps there and looks again).
constexpr uint32_t TicksPerHour = TicksPerDay / 24u;

// The wall clock counts as set when it moved by more than a tick other
// than the monotonic clock during a wait.
constexpr uint32_t SetClockMs = 55;

// The milliseconds from `from` to `to` on the clock of the day, forward.
uint32_t MsOfDayBetween(uint32_t from, uint32_t to)
{
	return (to + MsPerDay - from % MsPerDay) % MsPerDay;
}

}  // namespace

// How many ticks on from `tick` the reading must sleep: to the loop's end
// if it has a goal this tick does not meet, past a tick read twice, else 0.
uint32_t ClockReading::TicksToSleep(uint32_t tick) const
{
	if (goal_ && !goal_({TickToCs(tick)})) {
		const uint32_t ahead = TicksUntilGoal(tick, goal_, TicksPerHour);
		return ahead != 0 ? ahead : TicksPerHour;
	}
	return last_tick_reads_ >= 2 && tick == last_tick_ ? 1 : 0;
}

// Sleeps until the reading is one the loop's goal (if any) takes, and the
// same tick is not read a third time; then counts the readings of the tick.
TimeOfDay ClockReading::Read(Backend& backend, const MsOfDayClock& ms_of_day)
{
	uint32_t ms = ms_of_day();
	uint32_t tick = TickAtMs(ms);
	for (uint32_t ticks_ahead = TicksToSleep(tick); ticks_ahead != 0; ticks_ahead = TicksToSleep(tick)) {
		// NowMs and the time of day are read in whole milliseconds, apart:
		// one more makes sure the tick has begun when the wait ends, rather
		// than waking once more for the last fraction of a millisecond. A
		// wait that ends early (a key, a capped sleep, the wall clock set)
		// reads the clock again and goes on from what it says.
		const uint64_t slept_from = backend.NowMs();
		const uint64_t sleep_ms = std::min<uint64_t>(MsUntilTickAhead(ms, ticks_ahead) + 1u, longest_sleep_ms_);
		const WaitResult result = backend.Wait(slept_from + sleep_ms);
		if (result == WaitResult::Quit) {
			EndRunByUser();
		}
		const uint32_t ms_before = ms;
		ms = ms_of_day();
		tick = TickAtMs(ms);
		// A wait that the setting of the wall clock did not wake finds it
		// on waking, by the two clocks' disagreement. Tick by tick, the loop
		// would have read the new clock from the setting on, which may have
		// come as soon as the sleep began: its ticks since then are looked
		// through for the loop's end, and the first that ends it is read.
		const uint32_t slept_ms = static_cast<uint32_t>((backend.NowMs() - slept_from) % MsPerDay);
		const uint32_t off_ms = MsOfDayBetween(slept_ms, MsOfDayBetween(ms_before, ms));
		if (goal_ && result != WaitResult::ClockSet && std::min(off_ms, MsPerDay - off_ms) > SetClockMs) {
			const uint32_t first = TickAtMs(MsOfDayBetween(slept_ms, ms));
			const uint32_t span = (tick + TicksPerDay - first) % TicksPerDay + 1;
			if (const uint32_t ahead = TicksUntilGoal((first + TicksPerDay - 1) % TicksPerDay, goal_, span);
			    ahead != 0) {
				tick = (first + ahead - 1) % TicksPerDay;
				break;
			}
		}
	}
	goal_ = nullptr;  // this reading ends the loop
	if (last_tick_reads_ > 0 && tick == last_tick_) {
		++last_tick_reads_;
	} else {
		last_tick_ = tick;
		last_tick_reads_ = 1;
	}
	return {TickToCs(tick)};
}

// Kept for the next reading.
void ClockReading::Await(const ClockGoal& ends, uint32_t longest_sleep_ms)
{
	goal_ = ends;
	longest_sleep_ms_ = std::max<uint32_t>(longest_sleep_ms, 1);
}

// Tick after tick, in arithmetic: what the loop would read at each, across
// midnight as the clock wraps.
uint32_t TicksUntilGoal(uint32_t tick, const ClockGoal& ends, uint32_t limit)
{
	for (uint32_t ahead = 1; ahead <= limit; ++ahead) {
		if (ends({TickToCs((tick + ahead) % TicksPerDay)})) {
			return ahead;
		}
	}
	return 0;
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
