// SIGTERM and SIGINT (a session ending, Ctrl+C in a terminal) end the run
// at once, even in a wait without a timeout, and without a race: the
// handler sets a flag and writes a byte to a pipe, so that a signal that
// comes just before a wait begins leaves the pipe readable for it. A wait
// that polls file descriptors (the X11 wait) polls the pipe too; for a wait
// in SDL_WaitEventTimeout, a thread blocked on the pipe turns each signal
// into SDL's quit event, which wakes that wait.
// POSIX systems only; on Windows these do nothing (SDL's own handling of
// the signals stays).
#pragma once

// Turns off SDL's own handlers, which only set a flag that a waiting
// program may not look at: call before SDL_InitSubSystem.
void QuitSignalHint();

// Takes over SIGTERM and SIGINT, each unless it is ignored (nohup, a
// background job), for the whole run: from before the display opens, so
// that no moment of the run is deaf to them. False when no pipe could be
// had.
bool StartQuitSignal();

// The pipe's read end, readable once a signal came; -1 when not started.
int QuitSignalFd();

// True once SIGTERM or SIGINT came since the start.
bool QuitSignalled();

// Waits until the file descriptor `fd` can be read (or has ended) or a
// signal came: false for the signal.
bool AwaitReadable(int fd);

// Starts the thread that pushes SDL_QUIT for each signal; once. False when
// it could not be started.
bool ForwardQuitSignalToSdl();

// Gives the signals back and ends the thread; before SDL_Quit. Safe when
// nothing was started.
void StopQuitSignal();
