// The PC speaker through SDL audio: a square wave at a comfortable volume,
// S16 mono 44100 Hz, with short linear ramps at starts and stops. The audio
// device is opened at the first tone; with no device the speaker is silent.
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

	// Silences the speaker, letting a sounding tone ramp down, and closes
	// the audio device. Safe when nothing was opened.
	void Close();

private:
	std::unique_ptr<SpeakerState> state_;
};

// The square wave's height, in sample units of the S16 full scale (32767).
constexpr int16_t SpeakerAmplitude = 7500;

// The samples of a start or stop ramp (2 ms at 44100 Hz).
constexpr int SpeakerRampSamples = 88;
