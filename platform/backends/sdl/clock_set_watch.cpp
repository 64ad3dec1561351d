#include "clock_set_watch.h"

#if defined(__linux__)
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#endif

namespace {

int clock_set_fd = -1;

#if defined(__linux__)
// Arms a real-time timer that never expires: only the setting of the clock
// cancels it, which makes the descriptor readable.
bool ArmNeverExpiring(int fd)
{
	itimerspec spec = {};
	spec.it_value.tv_sec = std::numeric_limits<time_t>::max();
	return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
}
#endif

}  // namespace

// A non-blocking timer descriptor on the real-time clock.
bool StartClockSetWatch()
{
#if defined(__linux__)
	if (clock_set_fd >= 0) {
		return true;
	}
	const int fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
	if (fd < 0) {
		return false;
	}
	if (!ArmNeverExpiring(fd)) {
		close(fd);
		return false;
	}
	clock_set_fd = fd;
	return true;
#else
	return false;
#endif
}

// -1 until started.
int ClockSetFd()
{
	return clock_set_fd;
}

// The read fails with ECANCELED and clears the descriptor's readiness;
// the timer is armed again for the next setting.
void TakeClockSet()
{
#if defined(__linux__)
	if (clock_set_fd < 0) {
		return;
	}
	uint64_t expirations = 0;
	[[maybe_unused]] const ssize_t got = read(clock_set_fd, &expirations, sizeof(expirations));
	ArmNeverExpiring(clock_set_fd);
#endif
}

// Closes the descriptor.
void StopClockSetWatch()
{
#if defined(__linux__)
	if (clock_set_fd >= 0) {
		close(clock_set_fd);
	}
#endif
	clock_set_fd = -1;
}
