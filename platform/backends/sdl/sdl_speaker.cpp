#include "sdl_speaker.h"

#include <SDL.h>

namespace {

// About 23 ms. On PulseAudio SDL asks the server to hold just one buffer,
// and with 512 samples (12 ms) a busy machine's late wake-ups left gaps in
// the tones (3 of 5 runs measured; none of 5 with 1024). The changes of
// tone keep their own samples whatever the buffer's size.
constexpr uint16_t BufferSamples = 1024;

} // namespace

struct SpeakerState {
	SDL_AudioDeviceID device = 0;
	bool opened = false;    // the audio subsystem was initialised
	bool failed = false;    // no device: stay silent
	// Changed under the device lock; filled by the callback. Two buffers'
	// lead: a device may ask for a buffer one buffer early.
	ToneTimeline tones{2 * BufferSamples};
};

namespace {

// Microseconds of SDL's steady clock.
uint64_t NowUs()
{
	const uint64_t frequency = SDL_GetPerformanceFrequency();
	const uint64_t counter = SDL_GetPerformanceCounter();
	return counter / frequency * 1000000u + counter % frequency * 1000000u / frequency;
}

// Fills the device's buffer from the timeline of tones.
void SDLCALL FillAudio(void* userdata, Uint8* stream, int len)
{
	SpeakerState& s = *static_cast<SpeakerState*>(userdata);
	s.tones.Fill(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)));
}

// Opens the default audio device and starts it; false when there is none.
bool OpenDevice(SpeakerState& s)
{
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
		return false;
	}
	s.opened = true;
	SDL_AudioSpec want = {};
	want.freq = SpeakerSampleRate_hz;
	want.format = AUDIO_S16SYS;
	want.channels = 1;
	want.samples = BufferSamples;
	want.callback = FillAudio;
	want.userdata = &s;
	SDL_AudioSpec have = {};
	s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
	if (s.device == 0) {
		// No device: end the audio subsystem too, so that nothing of it
		// (such as ALSA's hotplug thread) keeps running for a silent speaker.
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		s.opened = false;
		return false;
	}
	SDL_PauseAudioDevice(s.device, 0);
	return true;
}

} // namespace

// A silent speaker; the audio device opens at the first tone.
SdlSpeaker::SdlSpeaker() : state_(std::make_unique<SpeakerState>()) {}

// Closes the audio device if it is open.
SdlSpeaker::~SdlSpeaker()
{
	Close();
}

// Notes the wanted tone and when, opening the device for the first one.
void SdlSpeaker::SetTone(uint16_t freq_hz)
{
	SpeakerState& s = *state_;
	if (s.device == 0) {
		if (freq_hz == 0 || s.failed) {
			return;
		}
		if (!OpenDevice(s)) {
			s.failed = true;
			return;
		}
	}
	const uint64_t now_us = NowUs();
	SDL_LockAudioDevice(s.device);
	s.tones.Change(freq_hz, now_us);
	SDL_UnlockAudioDevice(s.device);
}

// Ramps a sounding tone down at once, then closes the device and audio.
void SdlSpeaker::Close()
{
	SpeakerState& s = *state_;
	if (s.device != 0) {
		SDL_LockAudioDevice(s.device);
		const bool sounding = s.tones.Sounding();
		s.tones.Silence();
		SDL_UnlockAudioDevice(s.device);
		if (sounding) {
			// Let the ramp down reach the speaker rather than cutting it.
			SDL_Delay(2 * BufferSamples * 1000 / SpeakerSampleRate_hz + 5);
		}
		SDL_CloseAudioDevice(s.device);
		s.device = 0;
	}
	if (s.opened) {
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		s.opened = false;
	}
}
