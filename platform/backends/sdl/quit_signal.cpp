#include "quit_signal.h"

#include <SDL.h>

#if defined(_WIN32)

// SDL's own handlers stay.
void QuitSignalHint() {}

// Nothing to start.
bool StartQuitSignal()
{
	return true;
}

// No pipe.
int QuitSignalFd()
{
	return -1;
}

// SDL reports the signals itself, as its quit event.
bool QuitSignalled()
{
	return false;
}

// Reading will tell.
bool AwaitReadable(int /*fd*/)
{
	return true;
}

// Nothing to forward.
bool ForwardQuitSignalToSdl()
{
	return true;
}

// Nothing to stop.
void StopQuitSignal() {}

#else

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr char SignalByte = 'q';
constexpr char StopByte = 's';
// The thread only reads and pushes one event at a time.
constexpr size_t ThreadStack_bytes = 64 * 1024;
constexpr int Signals[] = {SIGTERM, SIGINT};

bool started = false;
int pipe_read = -1;
// Read by the handler: each written whole.
volatile sig_atomic_t pipe_write = -1;
volatile sig_atomic_t signalled = 0;
struct sigaction previous[std::size(Signals)] = {};
SDL_Thread* thread = nullptr;
std::atomic<bool> stopping = false;

// Notes the signal and writes one byte to the pipe: all a handler may
// safely do here.
extern "C" void OnSignal(int /*signal*/)
{
	const int saved_errno = errno;
	signalled = 1;
	const int fd = pipe_write;
	if (fd >= 0) {
		const char byte = SignalByte;
		[[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
	}
	errno = saved_errno;
}

// Waits on the pipe; pushes SDL_QUIT for each signal, ends at the stop byte.
int SDLCALL ForwardSignals(void* /*data*/)
{
	while (true) {
		char byte = 0;
		const ssize_t got = read(pipe_read, &byte, 1);
		if (got < 0 && errno == EINTR) {
			continue;
		}
		if (got <= 0 || byte == StopByte || stopping) {
			return 0;
		}
		SDL_Event quit = {};
		quit.type = SDL_QUIT;
		SDL_PushEvent(&quit);
	}
}

}  // namespace

// SDL keeps its hands off SIGTERM and SIGINT.
void QuitSignalHint()
{
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

// A pipe whose write end the handler writes to.
bool StartQuitSignal()
{
	if (started) {
		return true;
	}
	int fds[2] = {-1, -1};
	if (pipe2(fds, O_CLOEXEC) != 0) {
		return false;
	}
	// A burst of signals never blocks the handler.
	fcntl(fds[1], F_SETFL, O_NONBLOCK);
	pipe_read = fds[0];
	pipe_write = fds[1];
	signalled = 0;
	stopping = false;
	started = true;
	struct sigaction action = {};
	action.sa_handler = OnSignal;
	sigemptyset(&action.sa_mask);
	action.sa_flags = SA_RESTART;
	for (size_t i = 0; i < std::size(Signals); ++i) {
		sigaction(Signals[i], nullptr, &previous[i]);
		if (previous[i].sa_handler != SIG_IGN) {
			sigaction(Signals[i], &action, nullptr);
		}
	}
	return true;
}

// The read end, for a wait to poll.
int QuitSignalFd()
{
	return pipe_read;
}

// The handler's flag.
bool QuitSignalled()
{
	return signalled != 0;
}

// Polls the descriptor and the pipe.
bool AwaitReadable(int fd)
{
	while (!signalled) {
		pollfd fds[2] = {{fd, POLLIN, 0}, {pipe_read, POLLIN, 0}};
		if (poll(fds, pipe_read >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) {
			return true;
		}
		if (!signalled && fds[0].revents != 0) {
			return true;
		}
	}
	return false;
}

// The thread on the read end of the pipe.
bool ForwardQuitSignalToSdl()
{
	if (!started) {
		return false;
	}
	if (!thread) {
		thread = SDL_CreateThreadWithStackSize(ForwardSignals, "lessons-signals", ThreadStack_bytes, nullptr);
	}
	return thread != nullptr;
}

// The previous handlers back, the thread stopped and joined, the pipe closed.
void StopQuitSignal()
{
	if (!started) {
		return;
	}
	for (size_t i = 0; i < std::size(Signals); ++i) {
		sigaction(Signals[i], &previous[i], nullptr);
	}
	const int fd = pipe_write;
	if (thread) {
		// A full pipe (the stop byte refused) has bytes the thread is
		// about to read: it sees the flag after them.
		stopping = true;
		const char stop = StopByte;
		while (write(fd, &stop, 1) < 0 && errno == EINTR) {
		}
		SDL_WaitThread(thread, nullptr);
		thread = nullptr;
	}
	pipe_write = -1;
	close(fd);
	close(pipe_read);
	pipe_read = -1;
	started = false;
}

#endif
