// The SDL backend's speaker, timed on the audio device SDL finds (a
// PulseAudio server under tests/lib/with_pulse.sh, or none):
//
//   bench-speaker [CUES]      (default 10)
//
// For each of CUES cues (a 120 Hz tone of 300 ms, then 700 ms of silence,
// then a wait for a key, as a wrong answer's buzz is followed by its pause
// and the next try): the program's time in the cue's first SetTone (where
// a speaker that opens the device on the program's thread opens it), in
// the SetTone that ends the tone and in the wait for a key; then in the
// Shutdown after the last cue. Then the same number of times SDL's own
// opening (SDL_InitSubSystem and SDL_OpenAudioDevice) and closing
// (SDL_CloseAudioDevice and SDL_QuitSubSystem) of the device, the work
// that the speaker does at a cue's start and after its end.
// Prints one line per figure: NAME min_ms=... median_ms=... max_ms=...
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds that `work` takes.
double TimeMs(const std::function<void()>& work)
{
	const Clock::time_point start = Clock::now();
	work();
	return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Prints the least, the median and the most of the times.
void Report(const char* name, std::vector<double> times_ms)
{
	std::sort(times_ms.begin(), times_ms.end());
	std::printf("%-34s min_ms=%.3f median_ms=%.3f max_ms=%.3f\n", name, times_ms.front(), times_ms[times_ms.size() / 2],
	            times_ms.back());
}

// A silent callback for SDL's own device.
void SDLCALL Silence(void* /*userdata*/, Uint8* stream, int len)
{
	SDL_memset(stream, 0, static_cast<size_t>(len));
}

}  // namespace

// Times the backend's speaker, then SDL's opening and closing.
int main(int argc, char** argv)
{
	const int cues = argc > 1 ? std::atoi(argv[1]) : 10;
	if (cues < 1) {
		std::fprintf(stderr, "usage: bench-speaker [CUES]\n");
		return 2;
	}
	std::vector<double> first_tone_ms, tone_end_ms, rest_ms;
	double shutdown_ms = 0;
	{
		SdlBackend backend(SdlOptions{"Speaker Bench"});
		for (int i = 0; i < cues; ++i) {
			first_tone_ms.push_back(TimeMs([&] { backend.SetTone(120); }));
			SDL_Delay(300);
			tone_end_ms.push_back(TimeMs([&] { backend.SetTone(0); }));
			SDL_Delay(700);
			// Without a window the wait for a key ends at once.
			rest_ms.push_back(TimeMs([&] { backend.Wait(std::nullopt); }));
			SDL_Delay(300);
		}
		shutdown_ms = TimeMs([&] { backend.Shutdown(); });
	}
	Report("backend: a cue's first SetTone", first_tone_ms);
	Report("backend: the SetTone ending it", tone_end_ms);
	Report("backend: the wait for a key after", rest_ms);
	Report("backend: Shutdown after the cues", {shutdown_ms});

	std::vector<double> open_ms, close_ms;
	for (int i = 0; i < cues; ++i) {
		SDL_AudioDeviceID device = 0;
		open_ms.push_back(TimeMs([&] {
			if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
				return;
			}
			SDL_AudioSpec want = {};
			want.freq = 44100;
			want.format = AUDIO_S16SYS;
			want.channels = 1;
			want.samples = 1024;
			want.callback = Silence;
			SDL_AudioSpec have = {};
			device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
			if (device != 0) {
				SDL_PauseAudioDevice(device, 0);
			}
		}));
		if (device == 0) {
			std::printf("SDL: no audio device (%s)\n", SDL_GetError());
			SDL_QuitSubSystem(SDL_INIT_AUDIO);
			return 0;
		}
		SDL_Delay(300);
		close_ms.push_back(TimeMs([&] {
			SDL_CloseAudioDevice(device);
			SDL_QuitSubSystem(SDL_INIT_AUDIO);
		}));
		SDL_Delay(100);
	}
	Report("SDL: init and open a device", open_ms);
	Report("SDL: close it and quit audio", close_ms);
	SDL_Quit();
	return 0;
}
