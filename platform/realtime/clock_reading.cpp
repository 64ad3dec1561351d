#include "platform/realtime/clock_reading.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/run_end.h"
#include "platform/pc_clock.h"

namespace {

// An hour of ticks: the search for a loop's end looks no further ahead
// (a pause that has not ended within it sleeps there and looks again).
constexpr uint32_t TicksPerHour = TicksPerDay / 24u;

} // namespace

// Sleeps until the reading is one the loop's goal (if any) takes, and the
// same tick is not read a third time; then counts the readings of the tick.
TimeOfDay ClockReading::Read(Backend& backend, const MsOfDayClock& ms_of_day)
{
	uint32_t ms = ms_of_day();
	uint32_t tick = TickAtMs(ms);
	while (true) {
		uint32_t ticks_ahead = 0;   // the tick to sleep to, counted from this one
		if (goal_ && !goal_({TickToCs(tick)})) {
			ticks_ahead = TicksUntilGoal(tick, goal_, TicksPerHour);
			if (ticks_ahead == 0) {
				ticks_ahead = TicksPerHour;
			}
		} else if (last_tick_reads_ >= 2 && tick == last_tick_) {
			ticks_ahead = 1;
		}
		if (ticks_ahead == 0) {
			break;
		}
		// NowMs and the time of day are read in whole milliseconds, apart:
		// one more makes sure the tick has begun when the wait ends, rather
		// than waking once more for the last fraction of a millisecond. A
		// wait that ends early (a key, a capped sleep, the wall clock set)
		// reads the clock again and goes on from what it says.
		const uint64_t sleep_ms = std::min<uint64_t>(MsUntilTickAhead(ms, ticks_ahead) + 1u, longest_sleep_ms_);
		if (backend.Wait(backend.NowMs() + sleep_ms) == WaitResult::Quit) {
			EndRunByUser();
		}
		ms = ms_of_day();
		tick = TickAtMs(ms);
	}
	goal_ = nullptr;   // this reading ends the loop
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
