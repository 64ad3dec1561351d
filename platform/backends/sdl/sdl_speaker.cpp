#include "sdl_speaker.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/realtime/tone_timeline.h"

namespace {

// About 23 ms. On PulseAudio SDL asks the server to hold just one buffer,
// and with 512 samples (12 ms) a busy machine's late wake-ups left gaps in
// the tones (3 of 5 runs measured; none of 5 with 1024). The changes of
// tone keep their own samples whatever the buffer's size.
constexpr uint16_t BufferSamples = 1024;

// The device's two buffers and a little more: a ramp down made now has
// reached the speaker after this.
constexpr Uint32 RampOut_ms = 2 * BufferSamples * 1000 / SpeakerSampleRate_hz + 5;

// The device's thread starts SDL's audio and the sound server's client
// library, which need little stack; a small one keeps the lesson within
// a low limit on its address space.
constexpr size_t ThreadStack_bytes = 512 * 1024;

// How long the end of the run waits for the device to close: the ramp
// down and a close take some 100 ms; a sound server that has not let the
// device go by then is left behind.
constexpr std::chrono::milliseconds CloseWait{400};

}  // namespace

// Shared by the program's thread, the device's thread and SDL's audio
// callback; everything under `mutex`. The device's thread keeps it alive
// for as long as it runs, past the speaker if it must.
struct SpeakerState {
	std::mutex mutex;
	std::condition_variable changed;
	// Two buffers' lead: a device may ask for a buffer one buffer early.
	ToneTimeline tones{2 * BufferSamples};
	bool wanted = false;       // a cue plays: the device should be open
	bool failed = false;       // no device could be opened since the last rest
	bool ending = false;       // the run ends: close for good
	bool ramp_out = false;     // and let the tone that sounded ramp down first
	bool thread_runs = false;  // the device's thread runs
};

namespace {

// Microseconds of SDL's steady clock.
uint64_t NowUs()
{
	const uint64_t frequency = SDL_GetPerformanceFrequency();
	const uint64_t counter = SDL_GetPerformanceCounter();
	return counter / frequency * 1000000u + counter % frequency * 1000000u / frequency;
}

// Fills the device's buffer from the timeline of tones; tells the device's
// thread when the run has ended.
void SDLCALL FillAudio(void* userdata, Uint8* stream, int len)
{
	SpeakerState& s = *static_cast<SpeakerState*>(userdata);
	const uint64_t now_us = NowUs();
	const std::lock_guard lock(s.mutex);
	const bool was_busy = s.tones.Busy();
	s.tones.Fill(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)), now_us);
	if (was_busy && !s.tones.Busy()) {
		s.changed.notify_all();
	}
}

// Starts SDL's audio and opens the default device, paused; 0 when there
// is none, and then nothing of SDL's audio (such as ALSA's hotplug thread)
// is left running for a silent speaker.
SDL_AudioDeviceID OpenDevice(SpeakerState& s)
{
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
		return 0;
	}
	SDL_AudioSpec want = {};
	want.freq = SpeakerSampleRate_hz;
	want.format = AUDIO_S16SYS;
	want.channels = 1;
	want.samples = BufferSamples;
	want.callback = FillAudio;
	want.userdata = &s;
	SDL_AudioSpec have = {};
	const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
	if (device == 0) {
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
	}
	return device;
}

// Closes the device and ends SDL's audio.
void CloseDevice(SDL_AudioDeviceID device)
{
	SDL_CloseAudioDevice(device);
	SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// True when SDL's disk driver plays: its file is written from the start
// at each opening.
bool RecordingToFile()
{
	const char* driver = SDL_GetCurrentAudioDriver();
	return driver && std::strcmp(driver, "disk") == 0;
}

// The device's thread: opens the device when a cue plays or has left
// tones to play; closes it once the program rests and the run has ended,
// when the device was lost (the sound server went away: the next tone
// opens a new one), or at the end of the run, after the ramp down; and
// ends once the device is closed and nothing is left to play. Never calls
// SDL with the state locked: SDL's audio thread locks it in the callback.
int SDLCALL RunDevice(void* data)
{
	const std::unique_ptr<std::shared_ptr<SpeakerState>> keep(static_cast<std::shared_ptr<SpeakerState>*>(data));
	SpeakerState& s = **keep;
	std::unique_lock lock(s.mutex);
	SDL_AudioDeviceID device = 0;
	bool keep_open = false;
	while (true) {
		// A cue can be over before this thread first runs: what it made
		// still waits to be played.
		const bool to_play = s.wanted || s.tones.Busy();
		if (device == 0 && to_play && !s.failed && !s.ending) {
			lock.unlock();
			device = OpenDevice(s);
			keep_open = device != 0 && RecordingToFile();
			lock.lock();
			if (device == 0) {
				// Silent until the next rest; nothing waits for a device.
				s.failed = true;
				s.tones.Silence();
				continue;
			}
			s.tones.NewDevice();
			lock.unlock();
			SDL_PauseAudioDevice(device, 0);
			lock.lock();
			continue;
		}
		const bool lost = device != 0 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
		const bool played_out = !s.wanted && !s.tones.Busy() && !keep_open;
		if (device != 0 && (s.ending || lost || played_out)) {
			const bool ramp_out = s.ending && s.ramp_out;
			lock.unlock();
			if (ramp_out) {
				SDL_Delay(RampOut_ms);
			}
			CloseDevice(device);
			lock.lock();
			device = 0;
			continue;
		}
		if (device == 0 && (!to_play || s.failed || s.ending)) {
			s.thread_runs = false;
			s.changed.notify_all();
			return 0;
		}
		s.changed.wait(lock);
	}
}

}  // namespace

// A silent speaker; the device's thread starts at the first tone.
SdlSpeaker::SdlSpeaker() : state_(std::make_shared<SpeakerState>()) {}

// Closes the audio device if it is open.
SdlSpeaker::~SdlSpeaker()
{
	Close();
}

// Notes the wanted tone and when, for the device's thread to play; starts
// that thread when it is not running.
void SdlSpeaker::SetTone(uint16_t freq_hz)
{
	SpeakerState& s = *state_;
	const uint64_t now_us = NowUs();
	const std::lock_guard lock(s.mutex);
	if (s.ending || s.failed || (freq_hz == 0 && !s.wanted)) {
		return;
	}
	s.wanted = true;
	s.tones.Change(freq_hz, now_us);
	if (s.thread_runs) {
		s.changed.notify_all();
		return;
	}
	auto* keep = new std::shared_ptr<SpeakerState>(state_);
	SDL_Thread* thread = SDL_CreateThreadWithStackSize(RunDevice, "lessons-speaker", ThreadStack_bytes, keep);
	if (!thread) {
		delete keep;
		s.failed = true;
		s.tones.Silence();
		return;
	}
	SDL_DetachThread(thread);
	s.thread_runs = true;
}

// The cue is over once its run has ended; a failed device may be tried
// again.
void SdlSpeaker::Rest()
{
	SpeakerState& s = *state_;
	const std::lock_guard lock(s.mutex);
	s.failed = false;
	if (s.wanted) {
		s.wanted = false;
		s.changed.notify_all();
	}
}

// Asks the device's thread to ramp down and close, and waits a while for
// it.
bool SdlSpeaker::Close()
{
	SpeakerState& s = *state_;
	std::unique_lock lock(s.mutex);
	if (!s.ending) {
		s.ending = true;
		s.wanted = false;
		s.ramp_out = s.tones.Sounding();
		s.tones.Silence();
		s.changed.notify_all();
		s.changed.wait_for(lock, CloseWait, [&s] { return !s.thread_runs; });
	}
	return !s.thread_runs;
}
