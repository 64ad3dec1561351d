// The PC speaker through SDL audio: the shared square wave, each change of
// tone at its own sample (platform/realtime/tone_timeline.h), S16 mono
// 44100 Hz, heard two buffers (46 ms) after the program made it.
// The audio device is open only while a cue plays: it is opened at the
// cue's first tone and closed once the cue's run has ended after the
// program went on to wait for a key, so that nothing of SDL's audio runs
// while a child thinks. A thread of the speaker's own opens and closes it,
// and the program only hands it the tones: a sound server that is slow,
// frozen or gone never holds the program up, and one that was restarted
// is found again at the next cue. With no device the speaker is silent,
// and the next cue after a wait for a key tries again. SDL's disk driver,
// whose file each opening would start afresh, stays open to the end.
#pragma once

#include <cstdint>
#include <memory>

struct SpeakerState;

class SdlSpeaker {
public:
	SdlSpeaker();
	~SdlSpeaker();
	SdlSpeaker(const SdlSpeaker&) = delete;
	SdlSpeaker& operator=(const SdlSpeaker&) = delete;

	// Plays a square wave of that frequency until the next call (0: silence).
	void SetTone(uint16_t freq_hz);

	// The program waits for a key: the device may close once the cue has
	// played out, and one that could not be opened is tried again at the
	// next tone.
	void Rest();

	// Silences the speaker, letting a sounding tone ramp down, and closes
	// the audio device and SDL's audio. False when the sound server kept
	// the device from closing in time: SDL's audio is then left as it is,
	// for the process to end without it. Safe when nothing was opened.
	bool Close();

private:
	std::shared_ptr<SpeakerState> state_;
};
