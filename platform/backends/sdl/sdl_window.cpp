// The SDL backend's window and its wait: starting video, opening the
// window, full screen, and the event loop that blocks until something
// happens.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "clock_set_watch.h"
#include "platform/realtime/view_fit.h"
#include "quit_signal.h"
#include "sdl_state.h"
#if defined(LESSONS_SDL_X11)
#include "sdl_x11.h"
#endif

namespace {

// How long the window system may take to show the window: a window
// manager that never does must not keep the lesson waiting for ever.
constexpr int WindowShownTimeout_ms = 5000;

// True when the user chose a video driver on purpose.
bool VideoDriverChosen()
{
	const char* chosen = std::getenv("SDL_VIDEODRIVER");
	return chosen && *chosen;
}

// Switches between desktop full screen and a window; the surface changes
// size, so the picture is drawn again. Leaving full screen returns to the
// window as it was: maximised again if it was maximised (the window system
// would give back the window's last normal size otherwise).
void ToggleFullScreen(SdlState& s)
{
	const Uint32 flags = SDL_GetWindowFlags(s.window);
	if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
		SDL_SetWindowFullscreen(s.window, 0);
		if (s.maximised_before_full_screen) {
			SDL_MaximizeWindow(s.window);
		}
	} else {
		s.maximised_before_full_screen = (flags & SDL_WINDOW_MAXIMIZED) != 0;
		SDL_SetWindowFullscreen(s.window, static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
	}
	ForgetLayout(s.layout);
	s.needs_redraw = true;
}

// Handles one SDL event.
void HandleEvent(SdlState& s, const SDL_Event& event)
{
	TrackHeldKeys(s, event);
	switch (event.type) {
	case SDL_QUIT: s.quit = true; break;
	case SDL_KEYDOWN:
		if (HandleKeyDown(s, event.key) == KeyAction::ToggleFullScreen) {
			ToggleFullScreen(s);
		}
		break;
	case SDL_TEXTINPUT: HandleText(s, event.text.text); break;
	case SDL_WINDOWEVENT:
		switch (event.window.event) {
		case SDL_WINDOWEVENT_CLOSE: s.quit = true; break;
		case SDL_WINDOWEVENT_RESIZED:
		case SDL_WINDOWEVENT_SIZE_CHANGED:
		case SDL_WINDOWEVENT_MAXIMIZED:
		case SDL_WINDOWEVENT_RESTORED:
			// A new surface: its bars are drawn again.
			ForgetLayout(s.layout);
			s.needs_redraw = true;
			break;
		case SDL_WINDOWEVENT_EXPOSED:
		case SDL_WINDOWEVENT_SHOWN: s.needs_redraw = true; break;
		default: break;
		}
		break;
	default: break;
	}
}

// Shows the window, which was made hidden. On X11 the backend waits for
// the server itself, with a timeout, and wakes for a signal; SDL then only
// takes note (and takes the keyboard focus where no window manager gives
// it).
GraphicsEntry ShowWindow(SdlState& s)
{
#if defined(LESSONS_SDL_X11)
	if (s.x11 && !MapX11Window(s.window, QuitSignalFd(), WindowShownTimeout_ms)) {
		return QuitSignalled() ? GraphicsEntry::Quit : GraphicsEntry::NoDisplay;
	}
#endif
	SDL_ShowWindow(s.window);
	return GraphicsEntry::Shown;
}

}  // namespace

// SDL's stand-in drivers (offscreen, dummy) count as no display unless
// the user chose them.
bool VideoReady(SdlState& s, [[maybe_unused]] const SdlOptions& options)
{
	if (s.video_checked) {
		return s.video_ready;
	}
	s.video_checked = true;
	// Plain window-surface drawing, without an OpenGL renderer behind it.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	// A program sitting at a prompt should not keep the screen saver away.
	SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#if defined(_WIN32)
	// Sizes in the display's own pixels at any display scaling (as the
	// program's manifest declares): the window is sized from real pixels
	// and Windows never stretches, and so blurs, it.
	SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
	// Without a session bus (no desktop session), the D-Bus library that
	// SDL's video start uses would launch a bus daemon of its own. A lesson
	// starts no other program: an address of no known kind makes the
	// connection fail at once instead, and SDL carries on without it.
#if !defined(_WIN32)
	if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
		setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
	}
	// The window's class, which desktops match with the menu entry's name
	// (StartupWMClass): SDL reads it when the video starts. One the user
	// set stays.
	if (!options.app_id.empty()) {
		setenv("SDL_VIDEO_X11_WMCLASS", options.app_id.c_str(), 0);
		setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.app_id.c_str(), 0);
	}
#endif
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
		return false;
	}
	const char* driver = SDL_GetCurrentVideoDriver();
	const bool stand_in = !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
	if (stand_in && !VideoDriverChosen()) {
		// No display: give the rest back.
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		return false;
	}
#if defined(LESSONS_SDL_X11)
	if (std::strcmp(driver, "x11") == 0) {
		EndRunWhenX11Lost();
	}
#endif
	s.video_ready = true;
	return true;
}

// The window is resizable, at least 160x120, carries the options' icon,
// and takes text input. A window without the surface to draw in is no use:
// its memory could not be had.
GraphicsEntry OpenWindow(SdlState& s, const SdlOptions& options)
{
	SDL_Rect usable = {0, 0, 640, 480};
	if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
		usable = {0, 0, 640, 480};
	}
	const ViewRect size = InitialWindowSize(usable.w, usable.h);
	s.window = SDL_CreateWindow(options.window_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
	                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
	if (!s.window) {
		return GraphicsEntry::NoDisplay;
	}
	SDL_SetWindowMinimumSize(s.window, 160, 120);
	if (options.icon.rgba && options.icon.width > 0 && options.icon.height > 0) {
		// SDL copies the pixels into the window's icon property.
		SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(options.icon.rgba),
		                                                       options.icon.width, options.icon.height, 32,
		                                                       options.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
		if (icon) {
			SDL_SetWindowIcon(s.window, icon);
			SDL_FreeSurface(icon);
		}
	}
#if defined(LESSONS_SDL_X11)
	s.x11 = IsX11Window(s.window);
#endif
	// On X11 the wait polls the signal pipe itself; SDL's wait on other
	// drivers wakes for the quit event the signal thread pushes.
	GraphicsEntry entry = s.x11 || ForwardQuitSignalToSdl() ? ShowWindow(s) : GraphicsEntry::NoDisplay;
	if (entry == GraphicsEntry::Shown && !SDL_GetWindowSurface(s.window)) {
		entry = GraphicsEntry::NoMemory;
	}
	if (entry != GraphicsEntry::Shown) {
		SDL_DestroyWindow(s.window);
		s.window = nullptr;
		return entry;
	}
	WatchBreakKey(s, true);
	SDL_StartTextInput();
	return GraphicsEntry::Shown;
}

// Returns at once when the window was closed; without a window, only a
// deadline can end the wait.
WaitResult WaitForEvents(SdlState& s, std::optional<uint64_t> deadline_ms)
{
	if (s.quit) {
		return WaitResult::Quit;
	}
	if (!s.window) {
		if (!deadline_ms) {
			return WaitResult::Exhausted;
		}
		const uint64_t now = SDL_GetTicks64();
		if (*deadline_ms > now) {
			SDL_Delay(static_cast<Uint32>(std::min<uint64_t>(*deadline_ms - now, UINT32_MAX)));
		}
		return WaitResult::Deadline;
	}
	if (s.dirty) {
		Present(s);
	}
	s.pushed = 0;
	// Each look at the display (a pump) costs system calls: one a wake-up,
	// and the queue is then read without one.
	bool looked = false;
	while (true) {
		SDL_Event event = {};
		// Waiting for a key, the program takes each as soon as it comes:
		// the events after it stay in SDL's queue for the next wait, so
		// that keys typed while the program reads are never more than the
		// key queue holds. Waiting for a deadline (a pause, a sound), the
		// program is busy: every event is handled, and keys beyond what
		// the queue holds are dropped, as a PC's keyboard buffer drops them.
		while ((deadline_ms || s.pushed == 0) &&
		       SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
			HandleEvent(s, event);
		}
		if (s.needs_redraw || s.dirty) {
			Present(s);
		}
		if (s.quit || QuitSignalled()) {
			s.quit = true;
			return WaitResult::Quit;
		}
		if (s.pushed > 0) {
			return WaitResult::Input;
		}
		int timeout_ms = -1;
		if (deadline_ms) {
			const uint64_t now = SDL_GetTicks64();
			if (now >= *deadline_ms) {
				if (looked) {
					return WaitResult::Deadline;
				}
				// A wait that is already over still answers the window.
				SDL_PumpEvents();
				looked = true;
				continue;
			}
			// A millisecond more: the system's timeouts run on a clock that
			// can run a little faster than SDL's count, and a wait that
			// ends a fraction short would be followed by another.
			timeout_ms = static_cast<int>(std::min<uint64_t>(*deadline_ms - now + 1, INT_MAX));
		}
		looked = true;
#if defined(LESSONS_SDL_X11)
		if (s.x11) {
			// No timeout while waiting for a key: a signal makes the
			// pipe readable, before the wait as during it. Not SDL's
			// wait: see sdl_x11.h.
			// Waiting for a deadline (a pause), the setting of the wall
			// clock ends the wait: the pause reads the clock again.
			if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) &&
			    WaitForX11Events(s.window, QuitSignalFd(), deadline_ms ? ClockSetFd() : -1, timeout_ms)) {
				TakeClockSet();
				return WaitResult::ClockSet;
			}
			SDL_PumpEvents();
			continue;
		}
#endif
		// No timeout while waiting for a key: a signal comes as SDL's quit
		// event (quit_signal.h), which wakes this wait.
		if (SDL_WaitEventTimeout(&event, timeout_ms)) {
			HandleEvent(s, event);
		} else if (!deadline_ms) {
			// The event queue failed; do not spin while it does.
			SDL_Delay(10);
		}
	}
}
