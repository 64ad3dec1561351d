// Tells a wait that the wall clock was set (by the user, or by time
// synchronisation stepping it), so that a pause sleeping towards its end
// reads the clock again at once. On Linux a timer file descriptor that the
// kernel cancels when the real-time clock is set; elsewhere there is none.
#pragma once

// Opens the watch, once; false where there is none.
bool StartClockSetWatch();

// The descriptor that becomes readable when the wall clock is set; -1
// when the watch is not started.
int ClockSetFd();

// After the descriptor became readable: takes the news, and the watch goes
// on for the next setting.
void TakeClockSet();

// Closes the watch; safe when it was not started.
void StopClockSetWatch();
