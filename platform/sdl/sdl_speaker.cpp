#include "platform/sdl/sdl_speaker.h"

#include <SDL.h>

namespace {

// Small, so that a change of tone is heard within about 12 ms.
constexpr uint16_t BufferSamples = 512;

} // namespace

struct SpeakerState {
	SDL_AudioDeviceID device = 0;
	bool opened = false;    // the audio subsystem was initialised
	bool failed = false;    // no device: stay silent
	// target_hz is written under the device lock; the rest belongs to the
	// callback.
	SquareWave wave;
};

namespace {

// Fills the device's buffer from the square wave.
void SDLCALL FillAudio(void* userdata, Uint8* stream, int len)
{
	SpeakerState& s = *static_cast<SpeakerState*>(userdata);
	s.wave.Fill(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)));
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

// Sets the wanted tone, opening the device for the first one.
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
	SDL_LockAudioDevice(s.device);
	s.wave.target_hz = freq_hz;
	SDL_UnlockAudioDevice(s.device);
}

// Ramps a sounding tone down, then closes the device and audio.
void SdlSpeaker::Close()
{
	SpeakerState& s = *state_;
	if (s.device != 0) {
		SDL_LockAudioDevice(s.device);
		const bool sounding = s.wave.Sounding();
		s.wave.target_hz = 0;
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
