// dos.h: the clock (GetTime).
#include "platform/dos.h"

#include "platform/pc_clock.h"
#include "platform/run_state.h"

// Splits the backend's time of day into its four parts.
void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100)
{
	const uint32_t cs = RunBackend().ReadClock().cs % CsPerDay;
	hour = static_cast<uint16_t>(cs / 360000u);
	minute = static_cast<uint16_t>(cs / 6000u % 60u);
	second = static_cast<uint16_t>(cs / 100u % 60u);
	sec100 = static_cast<uint16_t>(cs % 100u);
}
