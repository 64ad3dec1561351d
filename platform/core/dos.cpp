// dos.h: the clock (GetTime, AwaitTime).
#include "platform/dos.h"

#include "platform/pc_clock.h"
#include "platform/run_state.h"

namespace {

// Splits a time of day into its four parts, as GetTime shows them.
void SplitTime(TimeOfDay time, uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100)
{
	const uint32_t cs = time.cs % CsPerDay;
	hour = static_cast<uint16_t>(cs / 360000u);
	minute = static_cast<uint16_t>(cs / 6000u % 60u);
	second = static_cast<uint16_t>(cs / 100u % 60u);
	sec100 = static_cast<uint16_t>(cs % 100u);
}

}  // namespace

// Splits the backend's time of day into its four parts.
void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100)
{
	SplitTime(RunBackend().ReadClock(), hour, minute, second, sec100);
}

// Hands the backend the goal, on the readings as GetTime splits them.
void AwaitTime(TimeGoal goal)
{
	RunBackend().OnClockLoop([goal](TimeOfDay time) {
		uint16_t hour = 0, minute = 0, second = 0, sec100 = 0;
		SplitTime(time, hour, minute, second, sec100);
		return goal(hour, minute, second, sec100);
	});
}
