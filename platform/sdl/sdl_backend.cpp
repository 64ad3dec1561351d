#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/desktop_rules.h"
#include "platform/sdl/sdl_speaker.h"
#if defined(LESSONS_SDL_X11)
#include "platform/sdl/sdl_x11.h"
#endif

struct SdlState {
	bool video_checked = false;   // DetectAdapter's question was answered
	bool video_ready = false;     // the video subsystem runs on a real display
	SDL_Window* window = nullptr;
	const IndexedScreen* screen = nullptr;  // owned by the core
	bool dirty = false;           // the screen changed since the last present
	bool needs_redraw = false;    // the window asked to be drawn again
	bool quit = false;            // the window was closed
	bool x11 = false;             // the window is on an X server
	bool skip_text = false;       // the last key down already gave its key
	int pushed = 0;               // results pushed during this wait
	bool first_frame_reported = false;
	bool report_first_frame = false;
	std::vector<int> source_x;    // source column of each picture column
	std::vector<uint8_t> row_bytes;
	uint32_t last_tick = 0;
	int last_tick_reads = 0;      // readings in a row that gave last_tick
	SdlSpeaker speaker;
	bool shut_down = false;
};

namespace {

// The longest sleep between two looks at the event queue on X11.
[[maybe_unused]] constexpr int X11LookInterval_ms = 250;

// A PC keyboard scan code for the keys that have no character.
struct ExtendedKey {
	SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
	uint8_t code = 0;
};

constexpr ExtendedKey ExtendedKeys[] = {
        {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_F2, 60},       {SDL_SCANCODE_F3, 61},
        {SDL_SCANCODE_F4, 62},        {SDL_SCANCODE_F5, 63},       {SDL_SCANCODE_F6, 64},
        {SDL_SCANCODE_F7, 65},        {SDL_SCANCODE_F8, 66},       {SDL_SCANCODE_F9, 67},
        {SDL_SCANCODE_F10, 68},       {SDL_SCANCODE_F11, 133},     {SDL_SCANCODE_F12, 134},
        {SDL_SCANCODE_HOME, 71},      {SDL_SCANCODE_UP, 72},       {SDL_SCANCODE_PAGEUP, 73},
        {SDL_SCANCODE_LEFT, 75},      {SDL_SCANCODE_RIGHT, 77},    {SDL_SCANCODE_END, 79},
        {SDL_SCANCODE_DOWN, 80},      {SDL_SCANCODE_PAGEDOWN, 81}, {SDL_SCANCODE_INSERT, 82},
        {SDL_SCANCODE_DELETE, 83},
};

// The scan code of a key without a character, or 0 for other keys.
uint8_t ExtendedCode(SDL_Scancode scancode)
{
	for (const ExtendedKey& k : ExtendedKeys) {
		if (k.scancode == scancode) {
			return k.code;
		}
	}
	return 0;
}

// The digit of a keypad digit key, or 0 for other keys.
char KeypadDigit(SDL_Scancode scancode)
{
	if (scancode == SDL_SCANCODE_KP_0) {
		return '0';
	}
	if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
		return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
	}
	return 0;
}

// True when the user chose a video driver on purpose.
bool VideoDriverChosen()
{
	const char* chosen = std::getenv("SDL_VIDEODRIVER");
	return chosen && *chosen;
}

// True when the environment asks for the first frame's time on stderr.
bool FirstFrameReportWanted()
{
	const char* report = std::getenv("LESSONS_REPORT_FIRST_FRAME");
	return report && std::strcmp(report, "1") == 0;
}

// The milliseconds since local midnight, from the wall clock.
uint32_t LocalMsOfDay()
{
	timespec now = {};
	clock_gettime(CLOCK_REALTIME, &now);
	std::tm local = {};
	localtime_r(&now.tv_sec, &local);
	const auto seconds = static_cast<uint32_t>((local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59));
	return seconds * 1000u + static_cast<uint32_t>(now.tv_nsec / 1000000);
}

// Pushes one keyboard result and counts it for the wait.
void Push(SdlState& s, uint8_t key)
{
	PushKey(key);
	++s.pushed;
}

// Pushes the two results of a key without a character: 0, then its code.
void PushExtended(SdlState& s, uint8_t code)
{
	Push(s, 0);
	Push(s, code);
}

// Switches the window between desktop full screen and a window.
void ToggleFullScreen(SdlState& s)
{
	const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
	SDL_SetWindowFullscreen(s.window, full ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
	s.needs_redraw = true;
}

// Translates a key press into keyboard results (text input supplies the
// characters of the other keys).
void HandleKeyDown(SdlState& s, const SDL_KeyboardEvent& key)
{
	s.skip_text = false;
	const SDL_Scancode scancode = key.keysym.scancode;
	const SDL_Keycode sym = key.keysym.sym;
	const auto mod = static_cast<unsigned>(key.keysym.mod);
	const bool ctrl = (mod & KMOD_CTRL) != 0;
	const bool alt = (mod & KMOD_ALT) != 0;
	const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER || scancode == SDL_SCANCODE_RETURN ||
	                   scancode == SDL_SCANCODE_KP_ENTER;

	if (enter && alt) {
		if (!key.repeat) {
			ToggleFullScreen(s);
		}
		s.skip_text = true;
		return;
	}
	if (ctrl && (scancode == SDL_SCANCODE_PAUSE || sym == SDLK_PAUSE)) {
		PushBreak();
		++s.pushed;
		s.skip_text = true;
		return;
	}
	uint8_t code = 0;
	if (enter) {
		code = 13;
	} else if (sym == SDLK_BACKSPACE) {
		code = 8;
	} else if (sym == SDLK_TAB) {
		code = 9;
	} else if (sym == SDLK_ESCAPE) {
		code = 27;
	} else if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) {
		code = static_cast<uint8_t>(sym - SDLK_a + 1);
	} else if (const char digit = KeypadDigit(scancode); digit != 0) {
		// A digit whether NumLock is on (text input would repeat it) or off.
		code = static_cast<uint8_t>(digit);
	}
	if (code != 0) {
		Push(s, code);
		s.skip_text = true;
		return;
	}
	uint8_t extended = ExtendedCode(scancode);
	if (scancode == SDL_SCANCODE_KP_PERIOD && (mod & KMOD_NUM) == 0) {
		extended = 83;  // the keypad's Del
	}
	if (extended != 0) {
		PushExtended(s, extended);
		s.skip_text = true;
	}
}

// Pushes the characters of typed text, unless its key already gave them.
void HandleText(SdlState& s, const char* text)
{
	if (s.skip_text) {
		s.skip_text = false;
		return;
	}
	for (const uint8_t key : KeysOfText(text)) {
		Push(s, key);
	}
}

// Handles one SDL event.
void HandleEvent(SdlState& s, const SDL_Event& event)
{
	switch (event.type) {
	case SDL_QUIT: s.quit = true; break;
	case SDL_KEYDOWN: HandleKeyDown(s, event.key); break;
	case SDL_TEXTINPUT: HandleText(s, event.text.text); break;
	case SDL_WINDOWEVENT:
		switch (event.window.event) {
		case SDL_WINDOWEVENT_CLOSE: s.quit = true; break;
		case SDL_WINDOWEVENT_EXPOSED:
		case SDL_WINDOWEVENT_SHOWN:
		case SDL_WINDOWEVENT_RESIZED:
		case SDL_WINDOWEVENT_SIZE_CHANGED:
		case SDL_WINDOWEVENT_MAXIMIZED:
		case SDL_WINDOWEVENT_RESTORED: s.needs_redraw = true; break;
		default: break;
		}
		break;
	default: break;
	}
}

// Writes one pixel value of `bytes` bytes (the surface's format) at `out`.
void StorePixel(uint8_t* out, uint32_t value, int bytes)
{
	if (bytes == 4) {
		std::memcpy(out, &value, 4);
		return;
	}
	if (bytes == 2) {
		const auto v16 = static_cast<uint16_t>(value);
		std::memcpy(out, &v16, 2);
		return;
	}
	for (int i = 0; i < bytes; ++i) {
		const int shift = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 8 * i : 8 * (bytes - 1 - i);
		out[i] = static_cast<uint8_t>(value >> shift);
	}
}

// Draws the screen into the window surface at 4:3 with black bars and
// puts it on screen. When the surface cannot be had or shown (the window
// is being resized, the X server is slow to answer), the frame stays due
// and the next pass of the wait loop tries again.
void Present(SdlState& s)
{
	if (!s.window) {
		s.dirty = false;
		s.needs_redraw = false;
		return;
	}
	SDL_Surface* surface = SDL_GetWindowSurface(s.window);
	if (!surface) {
		return;
	}
	const uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
	const IndexedScreen* screen = s.screen;
	const bool has_picture = screen && screen->width > 0 && screen->height > 0 &&
	                         screen->pixels.size() >= static_cast<size_t>(screen->width) * static_cast<size_t>(screen->height);
	const ViewRect view = has_picture ? FitFourByThree(surface->w, surface->h) : ViewRect{};

	// The bars around the picture (the whole surface when there is none).
	const SDL_Rect bars[] = {
	        {0, 0, surface->w, view.y},
	        {0, view.y + view.h, surface->w, surface->h - view.y - view.h},
	        {0, view.y, view.x, view.h},
	        {view.x + view.w, view.y, surface->w - view.x - view.w, view.h},
	};
	if (!has_picture) {
		SDL_FillRect(surface, nullptr, black);
	} else {
		for (const SDL_Rect& bar : bars) {
			if (bar.w > 0 && bar.h > 0) {
				SDL_FillRect(surface, &bar, black);
			}
		}
	}

	if (has_picture && view.w > 0 && view.h > 0) {
		uint32_t lut[256] = {};
		for (int i = 0; i < 256; ++i) {
			const Rgb c = screen->palette[static_cast<size_t>(i) % screen->palette.size()];
			lut[i] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
		}
		s.source_x.resize(static_cast<size_t>(view.w));
		for (int x = 0; x < view.w; ++x) {
			s.source_x[static_cast<size_t>(x)] = SourceIndex(x, view.w, screen->width);
		}
		const int bytes = surface->format->BytesPerPixel;
		const size_t row_size = static_cast<size_t>(view.w) * static_cast<size_t>(bytes);
		const bool locked = SDL_MUSTLOCK(surface) ? SDL_LockSurface(surface) == 0 : true;
		if (locked) {
			auto* base = static_cast<uint8_t*>(surface->pixels);
			int previous_source_y = -1;
			uint8_t* previous_row = nullptr;
			for (int y = 0; y < view.h; ++y) {
				uint8_t* row = base + static_cast<ptrdiff_t>(view.y + y) * surface->pitch +
				               static_cast<ptrdiff_t>(view.x) * bytes;
				const int source_y = SourceIndex(y, view.h, screen->height);
				if (source_y == previous_source_y && previous_row) {
					std::memcpy(row, previous_row, row_size);
					continue;
				}
				const uint8_t* source = screen->pixels.data() + static_cast<size_t>(source_y) * static_cast<size_t>(screen->width);
				if (bytes == 4) {
					auto* out = reinterpret_cast<uint32_t*>(row);
					for (int x = 0; x < view.w; ++x) {
						out[x] = lut[source[s.source_x[static_cast<size_t>(x)]]];
					}
				} else {
					for (int x = 0; x < view.w; ++x) {
						StorePixel(row + static_cast<ptrdiff_t>(x) * bytes, lut[source[s.source_x[static_cast<size_t>(x)]]], bytes);
					}
				}
				previous_source_y = source_y;
				previous_row = row;
			}
			if (SDL_MUSTLOCK(surface)) {
				SDL_UnlockSurface(surface);
			}
		}
	}
	if (SDL_UpdateWindowSurface(s.window) != 0) {
		return;
	}
	s.dirty = false;
	s.needs_redraw = false;

	if (s.report_first_frame && !s.first_frame_reported) {
		s.first_frame_reported = true;
		timespec now = {};
		clock_gettime(CLOCK_MONOTONIC, &now);
		std::fprintf(stderr, "first-frame %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
		std::fflush(stderr);
	}
}

// Starts the video subsystem once; true when it runs on a real display (or
// on a driver the user chose).
bool VideoReady(SdlState& s)
{
	if (s.video_checked) {
		return s.video_ready;
	}
	s.video_checked = true;
	// Plain window-surface drawing, without an OpenGL renderer behind it.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	// A program sitting at a prompt should not keep the screen saver away.
	SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
	// Without a session bus (no desktop session), the D-Bus library that
	// SDL's video start uses would launch a bus daemon of its own. A lesson
	// starts no other program: an address of no known kind makes the
	// connection fail at once instead, and SDL carries on without it.
	if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
		setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
	}
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
		return false;
	}
	const char* driver = SDL_GetCurrentVideoDriver();
	const bool stand_in = !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
	if (stand_in && !VideoDriverChosen()) {
		// No display: give the signal handlers and the rest back.
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		return false;
	}
	s.video_ready = true;
	return true;
}

// Creates the run's window at a size that fits the desktop.
bool OpenWindow(SdlState& s, const std::string& title)
{
	SDL_Rect usable = {0, 0, 640, 480};
	if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
		usable = {0, 0, 640, 480};
	}
	const ViewRect size = InitialWindowSize(usable.w, usable.h);
	s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
	                            SDL_WINDOW_RESIZABLE);
	if (!s.window) {
		return false;
	}
	SDL_SetWindowMinimumSize(s.window, 160, 120);
#if defined(LESSONS_SDL_X11)
	s.x11 = IsX11Window(s.window);
#endif
	SDL_StartTextInput();
	return true;
}

} // namespace

// Keeps the options; nothing is opened until it is needed.
SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)), state_(std::make_unique<SdlState>())
{
	state_->report_first_frame = FirstFrameReportWanted();
}

// Shuts down if the run did not.
SdlBackend::~SdlBackend()
{
	Shutdown();
}

// VGA on a real display (or a driver chosen on purpose), else none.
Adapter SdlBackend::DetectAdapter()
{
	return VideoReady(*state_) ? Adapter::Vga : Adapter::None;
}

// Shows `screen` in the run's window, opening the window the first time.
bool SdlBackend::EnterGraphics(const IndexedScreen& screen)
{
	SdlState& s = *state_;
	if (s.shut_down || !VideoReady(s)) {
		return false;
	}
	if (!s.window && !OpenWindow(s, options_.window_title)) {
		return false;
	}
	s.screen = &screen;
	s.dirty = true;
	return true;
}

// Leaves the window as it is: no frame is shown until the next page.
void SdlBackend::LeaveGraphics()
{
	// The window keeps the last picture until the next page is presented.
}

// Notes that the screen must be presented at the next wait.
void SdlBackend::ScreenChanged()
{
	state_->dirty = true;
}

// Presents, handles events and queues keys until input, the deadline or quit.
WaitResult SdlBackend::Wait(std::optional<uint64_t> deadline_ms)
{
	SdlState& s = *state_;
	if (s.quit) {
		return WaitResult::Quit;
	}
	if (!s.window) {
		if (!deadline_ms) {
			return WaitResult::Exhausted;
		}
		const uint64_t now = NowMs();
		if (*deadline_ms > now) {
			SDL_Delay(static_cast<Uint32>(std::min<uint64_t>(*deadline_ms - now, UINT32_MAX)));
		}
		return WaitResult::Deadline;
	}
	if (s.dirty) {
		Present(s);
	}
	s.pushed = 0;
	while (true) {
		SDL_Event event = {};
		while (SDL_PollEvent(&event)) {
			HandleEvent(s, event);
		}
		if (s.needs_redraw || s.dirty) {
			Present(s);
		}
		if (s.quit) {
			return WaitResult::Quit;
		}
		if (s.pushed > 0) {
			return WaitResult::Input;
		}
		int timeout_ms = -1;
		if (deadline_ms) {
			const uint64_t now = NowMs();
			if (now >= *deadline_ms) {
				return WaitResult::Deadline;
			}
			timeout_ms = static_cast<int>(std::min<uint64_t>(*deadline_ms - now, INT_MAX));
		}
#if defined(LESSONS_SDL_X11)
		if (s.x11) {
			// A signal that comes just before the wait begins is seen at
			// the next look, a quarter of a second later at most.
			WaitForX11Events(s.window, timeout_ms < 0 ? X11LookInterval_ms : std::min(timeout_ms, X11LookInterval_ms));
			continue;
		}
#endif
		if (SDL_WaitEventTimeout(&event, timeout_ms)) {
			HandleEvent(s, event);
		} else if (!deadline_ms) {
			// The event queue failed; do not spin while it does.
			SDL_Delay(10);
		}
	}
}

// Milliseconds since SDL started counting.
uint64_t SdlBackend::NowMs()
{
	return SDL_GetTicks64();
}

// The time of day in PC ticks; the same tick at most twice in a row.
TimeOfDay SdlBackend::ReadClock()
{
	SdlState& s = *state_;
	uint32_t ms = LocalMsOfDay();
	uint32_t tick = TickAtMs(ms);
	// A pause that starts right after another reads the tick that ended
	// it, as on a PC. Read a third time, the clock sleeps until the next
	// tick, queueing keys typed meanwhile, so that a loop on the clock
	// uses no processor.
	while (s.last_tick_reads >= 2 && tick == s.last_tick) {
		if (Wait(NowMs() + MsUntilNextTick(ms)) == WaitResult::Quit) {
			EndRunByUser();
		}
		ms = LocalMsOfDay();
		tick = TickAtMs(ms);
	}
	if (s.last_tick_reads > 0 && tick == s.last_tick) {
		++s.last_tick_reads;
	} else {
		s.last_tick = tick;
		s.last_tick_reads = 1;
	}
	return {TickToCs(tick)};
}

// The time of day in PC ticks, at once.
TimeOfDay SdlBackend::PeekClock()
{
	return {TickToCs(TickAtMs(LocalMsOfDay()))};
}

// Starts or stops the speaker's square wave.
void SdlBackend::SetTone(uint16_t freq_hz)
{
	if (!state_->shut_down) {
		state_->speaker.SetTone(freq_hz);
	}
}

// Writes the line on standard error.
void SdlBackend::ConsoleWriteLine(std::string_view text)
{
	std::cerr << text << '\n' << std::flush;
}

// The window's keyboard works in text mode too, once the window exists.
bool SdlBackend::KeyboardWithoutGraphics()
{
	return state_->window != nullptr;
}

// Reads one line of standard input; nullopt at its end.
std::optional<std::string> SdlBackend::ConsoleReadLine()
{
	std::string line;
	if (!std::getline(std::cin, line)) {
		return std::nullopt;
	}
	if (!line.empty() && line.back() == '\r') {
		line.pop_back();
	}
	return line;
}

// Silences the speaker, closes audio and the window, and ends SDL; once.
void SdlBackend::Shutdown()
{
	SdlState& s = *state_;
	if (s.shut_down) {
		return;
	}
	s.shut_down = true;
	s.speaker.Close();
	if (s.window) {
		SDL_DestroyWindow(s.window);
		s.window = nullptr;
	}
	s.screen = nullptr;
	SDL_Quit();
}
