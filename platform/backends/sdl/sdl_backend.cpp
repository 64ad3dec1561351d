// The SDL backend's calls from the core; the work is in sdl_window.cpp
// (window and wait), sdl_present.cpp, sdl_keys.cpp, sdl_speaker.cpp,
// quit_signal.cpp (SIGTERM and SIGINT) and clock_set_watch.cpp.
#include "platform/sdl/sdl_backend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "clock_set_watch.h"
#include "library_messages.h"
#include "quit_signal.h"
#include "sdl_state.h"

namespace {

// True when the environment asks for the first frame's time on stderr.
bool FirstFrameReportWanted()
{
	const char* report = std::getenv("LESSONS_REPORT_FIRST_FRAME");
	return report && std::strcmp(report, "1") == 0;
}

}  // namespace

// Keeps the options and takes over the stop signals; nothing is opened
// until it is needed.
SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)), state_(std::make_unique<SdlState>())
{
	state_->report_first_frame = FirstFrameReportWanted();
	KeepLibraryMessagesOffTheConsole();
	QuitSignalHint();
	// Without its pipe a signal still ends the run, as the system ends a
	// process, only not with the lesson's status.
	StartQuitSignal();
}

// Shuts down if the run did not.
SdlBackend::~SdlBackend()
{
	Shutdown();
}

// VGA on a real display (or a driver chosen on purpose), else none.
Adapter SdlBackend::DetectAdapter()
{
	return VideoReady(*state_, options_) ? Adapter::Vga : Adapter::None;
}

// Shows `screen` in the run's window, opening the window the first time.
GraphicsEntry SdlBackend::EnterGraphics(const IndexedScreen& screen)
{
	SdlState& s = *state_;
	if (s.shut_down || !VideoReady(s, options_)) {
		return GraphicsEntry::NoDisplay;
	}
	if (!s.window) {
		const GraphicsEntry opened = OpenWindow(s, options_);
		if (opened != GraphicsEntry::Shown) {
			return opened;
		}
	}
	s.screen = &screen;
	s.dirty = true;
	return GraphicsEntry::Shown;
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

// The work is done in sdl_window.cpp. A wait for a key lets the speaker
// rest once its cue has played out.
WaitResult SdlBackend::Wait(std::optional<uint64_t> deadline_ms)
{
	if (!deadline_ms) {
		state_->speaker.Rest();
	}
	return WaitForEvents(*state_, deadline_ms);
}

// Milliseconds since SDL started counting.
uint64_t SdlBackend::NowMs()
{
	return SDL_GetTicks64();
}

// The local time of day in PC ticks, under the shared clock-reading rule.
TimeOfDay SdlBackend::ReadClock()
{
	return state_->clock.Read(*this, LocalMsOfDay);
}

// Sleeps straight to the reading that ends the loop. On X11 the wait wakes
// when the wall clock is set; elsewhere (other video drivers, Windows, no
// window) each sleep lasts a second at most, to see such a jump.
void SdlBackend::OnClockLoop(const ClockGoal& ends)
{
	const bool watched = state_->x11 && StartClockSetWatch();
	state_->clock.Await(ends, watched ? WatchedClockSleepMs : UnwatchedClockSleepMs);
}

// The time of day in PC ticks, at once.
TimeOfDay SdlBackend::PeekClock()
{
	return PeekTickClock(LocalMsOfDay());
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
	// Standard C output and input: the C++ streams would bring their
	// locales into memory for these few lines.
	std::fwrite(text.data(), 1, text.size(), stderr);
	std::fputc('\n', stderr);
	std::fflush(stderr);
}

// The window's keyboard works in text mode too, once the window exists.
bool SdlBackend::KeyboardInTextMode()
{
	return state_->window != nullptr;
}

// Reads standard input up to a line end; a signal ends the wait.
WaitResult SdlBackend::ConsoleReadLine()
{
	char chunk[256] = {};
#if defined(_WIN32)
	while (std::fgets(chunk, sizeof(chunk), stdin)) {
		if (std::strchr(chunk, '\n')) {
			return WaitResult::Input;
		}
	}
	return WaitResult::Exhausted;
#else
	// Without the C library's buffer, so that what the wait sees is all
	// there is to read.
	while (AwaitReadable(STDIN_FILENO)) {
		const ssize_t got = read(STDIN_FILENO, chunk, sizeof(chunk));
		if (got < 0 && errno == EINTR) {
			continue;
		}
		if (got <= 0) {
			return WaitResult::Exhausted;
		}
		if (std::memchr(chunk, '\n', static_cast<size_t>(got))) {
			return WaitResult::Input;
		}
	}
	return WaitResult::Quit;
#endif
}

// Silences the speaker, closes audio and the window, and ends SDL; once.
// A sound server that holds the audio device keeps SDL's audio from
// ending: the rest of SDL ends without it, and the process leaves it.
void SdlBackend::Shutdown()
{
	SdlState& s = *state_;
	if (s.shut_down) {
		return;
	}
	s.shut_down = true;
	const bool audio_closed = s.speaker.Close();
	WatchBreakKey(s, false);
	if (s.window) {
		SDL_DestroyWindow(s.window);
		s.window = nullptr;
	}
	s.screen = nullptr;
	StopClockSetWatch();
	StopQuitSignal();
	if (audio_closed) {
		SDL_Quit();
	} else {
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}
}
