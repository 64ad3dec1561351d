// The PC speaker through SDL audio: the shared square wave, each change of
// tone at its own sample (platform/realtime/tone_timeline.h), S16 mono
// 44100 Hz, heard two buffers (46 ms) after the program made it. The
// audio device is opened at the first tone; with no device the speaker is
// silent.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/realtime/tone_timeline.h"

struct SpeakerState;

class SdlSpeaker {
public:
	SdlSpeaker();
	~SdlSpeaker();
	SdlSpeaker(const SdlSpeaker&) = delete;
	SdlSpeaker& operator=(const SdlSpeaker&) = delete;

	// Plays a square wave of that frequency until the next call (0: silence).
	void SetTone(uint16_t freq_hz);

	// Silences the speaker, letting a sounding tone ramp down, and closes
	// the audio device. Safe when nothing was opened.
	void Close();

private:
	std::unique_ptr<SpeakerState> state_;
};
