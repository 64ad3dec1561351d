#include "platform/sdl/sdl_speaker.h"

#include <SDL.h>

namespace {

constexpr int SampleRate_hz = 44100;
// Small, so that a change of tone is heard within about 12 ms.
constexpr uint16_t BufferSamples = 512;

} // namespace

struct SpeakerState {
	SDL_AudioDeviceID device = 0;
	bool opened = false;    // the audio subsystem was initialised
	bool failed = false;    // no device: stay silent
	// Written under the device lock, read by the callback.
	uint16_t target_hz = 0;
	// Owned by the callback.
	uint16_t playing_hz = 0;
	uint32_t phase = 0;        // 2^32 is one period
	uint32_t phase_step = 0;
	int gain = 0;              // 0 to SpeakerRampSamples
};

namespace {

// The phase increment per sample of a square wave of that frequency.
uint32_t PhaseStep(uint16_t freq_hz)
{
	return static_cast<uint32_t>((static_cast<uint64_t>(freq_hz) << 32) / SampleRate_hz);
}

// Fills the device's buffer with the square wave, ramping the gain toward
// full while a tone is wanted and toward zero while it is not.
void SDLCALL FillAudio(void* userdata, Uint8* stream, int len)
{
	SpeakerState& s = *static_cast<SpeakerState*>(userdata);
	auto* out = reinterpret_cast<int16_t*>(stream);
	const int count = len / static_cast<int>(sizeof(int16_t));
	for (int i = 0; i < count; ++i) {
		if (s.target_hz != 0) {
			if (s.playing_hz != s.target_hz) {
				s.playing_hz = s.target_hz;
				s.phase_step = PhaseStep(s.playing_hz);
			}
			if (s.gain < SpeakerRampSamples) {
				++s.gain;
			}
		} else if (s.gain > 0) {
			--s.gain;
		}
		if (s.gain == 0) {
			// Silent: the next tone starts at the beginning of a period.
			s.phase = 0;
			out[i] = 0;
			continue;
		}
		const int level = s.phase < 0x80000000u ? SpeakerAmplitude : -SpeakerAmplitude;
		out[i] = static_cast<int16_t>(level * s.gain / SpeakerRampSamples);
		s.phase += s.phase_step;
	}
}

// Opens the default audio device and starts it; false when there is none.
bool OpenDevice(SpeakerState& s)
{
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
		return false;
	}
	s.opened = true;
	SDL_AudioSpec want = {};
	want.freq = SampleRate_hz;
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
	s.target_hz = freq_hz;
	SDL_UnlockAudioDevice(s.device);
}

// Ramps a sounding tone down, then closes the device and audio.
void SdlSpeaker::Close()
{
	SpeakerState& s = *state_;
	if (s.device != 0) {
		SDL_LockAudioDevice(s.device);
		const bool sounding = s.target_hz != 0 || s.gain > 0;
		s.target_hz = 0;
		SDL_UnlockAudioDevice(s.device);
		if (sounding) {
			// Let the ramp down reach the speaker rather than cutting it.
			SDL_Delay(2 * BufferSamples * 1000 / SampleRate_hz + 5);
		}
		SDL_CloseAudioDevice(s.device);
		s.device = 0;
	}
	if (s.opened) {
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		s.opened = false;
	}
}
