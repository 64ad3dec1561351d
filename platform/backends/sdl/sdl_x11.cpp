#include "sdl_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace {

// The window's X display, or null when it is not on X11.
Display* DisplayOf(SDL_Window* window)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
		return nullptr;
	}
	return info.info.x11.display;
}

} // namespace

// True when SDL reports an X11 window.
bool IsX11Window(SDL_Window* window)
{
	return DisplayOf(window) != nullptr;
}

// Polls the window's X connection and the wake-up descriptor.
void WaitForX11Events(SDL_Window* window, int wake_fd, int timeout_ms)
{
	Display* display = DisplayOf(window);
	if (!display) {
		return;
	}
	// Sends what is buffered, and looks at what has already come in.
	if (XEventsQueued(display, QueuedAfterFlush) > 0) {
		return;
	}
	pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake_fd, POLLIN, 0}};
	poll(fds, wake_fd >= 0 ? 2 : 1, timeout_ms);
}
