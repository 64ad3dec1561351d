#include "sdl_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>

#include <initializer_list>

namespace {

// The status of a run ended from outside.
constexpr int EndedFromOutsideExitCode = 255;

// An SDL window as the X server knows it.
struct X11Window {
	Display* display = nullptr;  // null when the window is not on X11
	Window window = 0;
};

// The window's X display and X window.
X11Window X11Of(SDL_Window* window)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
		return {};
	}
	return {info.info.x11.display, info.info.x11.window};
}

// Xlib's handler for a lost connection, which must not return: it ends
// the process at once (nothing of the display can be closed any more, and
// the sound stops with the process).
int OnX11ConnectionLost(Display* /*display*/)
{
	_exit(EndedFromOutsideExitCode);
}

// True when the X server has mapped the window (a round trip).
bool IsMapped(Display* display, Window window)
{
	XWindowAttributes attributes = {};
	return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state != IsUnmapped;
}

}  // namespace

// Xlib's handler is one for the whole process.
void EndRunWhenX11Lost()
{
	XSetIOErrorHandler(OnX11ConnectionLost);
}

// True when SDL reports an X11 window.
bool IsX11Window(SDL_Window* window)
{
	return X11Of(window).display != nullptr;
}

// Asks again after each message from the server, until the deadline.
bool MapX11Window(SDL_Window* window, int wake_fd, int timeout_ms)
{
	const X11Window x11 = X11Of(window);
	if (!x11.display) {
		return false;
	}
	Display* display = x11.display;
	XMapRaised(display, x11.window);
	const uint64_t deadline_ms = SDL_GetTicks64() + static_cast<uint64_t>(timeout_ms);
	while (!IsMapped(display, x11.window)) {
		const uint64_t now_ms = SDL_GetTicks64();
		if (now_ms >= deadline_ms) {
			return false;
		}
		pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake_fd, POLLIN, 0}};
		poll(fds, wake_fd >= 0 ? 2 : 1, static_cast<int>(deadline_ms - now_ms));
		if ((fds[1].revents & POLLIN) != 0) {
			return false;
		}
	}
	return true;
}

// Polls the window's X connection and the other descriptors.
bool WaitForX11Events(SDL_Window* window, int wake_fd, int clock_fd, int timeout_ms)
{
	Display* display = X11Of(window).display;
	if (!display) {
		return false;
	}
	// Sends what is buffered, and looks at what has already come in.
	if (XEventsQueued(display, QueuedAfterFlush) > 0) {
		return false;
	}
	pollfd fds[3] = {{ConnectionNumber(display), POLLIN, 0}};
	nfds_t count = 1;
	for (const int fd : {wake_fd, clock_fd}) {
		if (fd >= 0) {
			fds[count++] = {fd, POLLIN, 0};
		}
	}
	if (poll(fds, count, timeout_ms) <= 0 || clock_fd < 0) {
		return false;
	}
	return (fds[count - 1].revents & POLLIN) != 0;
}
