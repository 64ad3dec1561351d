// The rule by which a real-time backend reads the PC clock. A pause that
// starts right after another reads the tick that ended it, as on a PC; read
// a third time in a row, the same tick makes the reading wait (through
// Backend::Wait, which handles the display's events and queues keys typed
// meanwhile) until the next tick, so that a loop on the clock costs no
// processor. Told what reading ends the loop (Backend::OnClockLoop), the
// reading steps through the coming ticks in arithmetic instead and sleeps
// straight to the first that ends it, then reads the clock again: the loop
// sees the same last reading as tick by tick, after one wake-up.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/backend.h"

// The milliseconds since local midnight, from the machine's wall clock.
using MsOfDayClock = std::function<uint32_t()>;

// The longest sleep towards a loop's end for a backend whose wait is not
// woken when the wall clock is set: a clock set back or forward is seen
// within a second (tick by tick, a loop saw it within a tick).
constexpr uint32_t UnwatchedClockSleepMs = 1000;
// For a backend whose wait the setting of the wall clock wakes.
constexpr uint32_t WatchedClockSleepMs = UINT32_MAX;

class ClockReading {
public:
	// Reads the time of day in PC clock ticks from `ms_of_day`; the same
	// tick at most twice in a row. Ends the run if the window is closed
	// during a wait.
	TimeOfDay Read(Backend& backend, const MsOfDayClock& ms_of_day);

	// From the next reading on, the reading is one for which `ends` holds:
	// it sleeps until such a tick, at most `longest_sleep_ms` at a time.
	void Await(const ClockGoal& ends, uint32_t longest_sleep_ms);

private:
	// The ticks to sleep from `tick` on before the reading (0: none).
	uint32_t TicksToSleep(uint32_t tick) const;

	uint32_t last_tick_ = 0;
	int last_tick_reads_ = 0;  // readings in a row that gave last_tick_
	ClockGoal goal_;           // what ends the loop on the clock, if any
	uint32_t longest_sleep_ms_ = WatchedClockSleepMs;
};

// How many ticks after `tick` (a tick of the day) the first tick whose
// reading `ends` comes, from 1 to `limit`; 0 when none does within `limit`.
uint32_t TicksUntilGoal(uint32_t tick, const ClockGoal& ends, uint32_t limit);

// The time of day in PC clock ticks at once, without the rule.
TimeOfDay PeekTickClock(uint32_t ms_of_day);

// The milliseconds since local midnight, from the machine's wall clock and
// time zone (a leap second counts as the 59th).
uint32_t LocalMsOfDay();
