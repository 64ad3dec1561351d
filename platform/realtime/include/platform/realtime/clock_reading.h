// The rule by which a real-time backend reads the PC clock. A pause that
// starts right after another reads the tick that ended it, as on a PC; read
// a third time in a row, the same tick makes the reading wait (through
// Backend::Wait, which handles the display's events and queues keys typed
// meanwhile) until the next tick, so that a loop on the clock, such as
// Pause, costs no processor.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/backend.h"

// The milliseconds since local midnight, from the machine's wall clock.
using MsOfDayClock = std::function<uint32_t()>;

class ClockReading {
public:
	// Reads the time of day in PC clock ticks from `ms_of_day`; the same
	// tick at most twice in a row. Ends the run if the window is closed
	// during a wait.
	TimeOfDay Read(Backend& backend, const MsOfDayClock& ms_of_day);

private:
	uint32_t last_tick_ = 0;
	int last_tick_reads_ = 0;   // readings in a row that gave last_tick_
};

// The time of day in PC clock ticks at once, without the rule.
TimeOfDay PeekTickClock(uint32_t ms_of_day);

// The milliseconds since local midnight, from the machine's wall clock and
// time zone (a leap second counts as the 59th).
uint32_t LocalMsOfDay();
